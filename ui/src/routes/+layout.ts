// Root layout options: a client-only single-page app, nothing rendered or prerendered at build time.
import { parseStoredSession, SESSION_STORAGE_KEY } from '$lib/session/projectSession';

export const ssr = false;
export const prerender = false;

// A stored session opens straight into the editor: its chunk is fetched while the page's own modules load,
// not once the session host mounts.
if (parseStoredSession(globalThis.sessionStorage?.getItem(SESSION_STORAGE_KEY) ?? null)) void import('$lib/editor/SessionEditor.svelte');
