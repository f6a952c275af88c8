// Root layout options: a client-only single-page app, nothing rendered or prerendered at build time.
export const ssr = false;
export const prerender = false;
