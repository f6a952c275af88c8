// Vite build and Vitest configuration of the UI.
import { sveltekit } from '@sveltejs/kit/vite';
import { defineConfig } from 'vitest/config';

export default defineConfig({
	plugins: [sveltekit()],
	build: {
		rollupOptions: {
			output: {
				// The framework's runtime is one file rather than a dozen small ones, and so are the shared widgets
				// with their style sheets: the page's first files come over a handful of connections, a few at a time.
				manualChunks: (id) => (id.includes('/node_modules/') ? 'runtime' : id.includes('/src/lib/kit/') ? 'kit' : undefined)
			}
		}
	},
	test: {
		include: ['src/**/*.test.ts'],
		environment: 'node',
		// Each worker thread keeps one module graph for all its files: importing afresh for every file took
		// ten times as long as the tests themselves. A test file leaves no module state behind it.
		pool: 'threads',
		isolate: false
	}
});
