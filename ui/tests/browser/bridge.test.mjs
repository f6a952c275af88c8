// Browser test of the page against the real bridge: rk-diverar-serve driven with Debian's chromium.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startSession, stopSession } from './harness.mjs';

let browser;
let launchUrl;

before(async () => {
	({ launchUrl, browser } = await startSession());
});

after(stopSession);

test('the launch URL opens the product page, and the host client reaches the commands', async () => {
	const context = await browser.newContext({ viewport: { width: 1024, height: 640 } });
	const page = await context.newPage();
	const pageErrors = [];
	page.on('pageerror', (error) => pageErrors.push(error));

	await page.goto(launchUrl);
	await page.getByText('RK Diverar', { exact: true }).waitFor({ state: 'visible', timeout: 10000 });
	assert.equal(new URL(page.url()).pathname, '/');
	assert.equal(await page.title(), 'RK Diverar');
	await page.screenshot({ path: '/tmp/ui-home.png' });

	const calls = await page.evaluate(async () => {
		const settle = (promise) =>
			promise.then(
				(value) => ({ value }),
				(error) => ({ error, type: typeof error })
			);
		return {
			invalidate: await settle(globalThis.__rkHost.invoke('invalidate_caches', {})),
			unknown: await settle(globalThis.__rkHost.invoke('no_such_command', {}))
		};
	});
	assert.deepEqual(calls.invalidate, { value: null });
	assert.deepEqual(calls.unknown, { error: 'Command no_such_command not found', type: 'string' });
	assert.deepEqual(pageErrors, []);
	await context.close();
});

test('a page that never visited the launch URL is refused', async () => {
	const context = await browser.newContext();
	const page = await context.newPage();
	await page.goto(new URL('/', launchUrl).href);
	const status = await page.evaluate(async () => {
		const response = await fetch('/__rk/invoke/invalidate_caches', {
			method: 'POST',
			credentials: 'same-origin',
			headers: { 'Content-Type': 'application/json' },
			body: '{}'
		});
		return response.status;
	});
	assert.equal(status, 403);
	await context.close();
});

test('a path the client does not know shows the error page inside the layout', async () => {
	const context = await browser.newContext();
	const page = await context.newPage();
	await page.goto(new URL('/no/such/page', launchUrl).href);
	await page.getByRole('heading', { name: '404' }).waitFor({ state: 'visible', timeout: 10000 });
	assert.equal(await page.locator('p').textContent(), 'Not Found');
	await context.close();
});
