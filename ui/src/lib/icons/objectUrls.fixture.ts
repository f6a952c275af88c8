// Object URLs for tests: numbered "blob:N" names, with the set of those not yet revoked.
import type { ObjectUrls } from './objectUrlLoad';

export function fakeObjectUrls(): { urls: ObjectUrls; live: Set<string> } {
	const live = new Set<string>();
	let made = 0;
	const urls: ObjectUrls = {
		create: () => {
			const url = `blob:${++made}`;
			live.add(url);
			return url;
		},
		revoke: (url) => void live.delete(url)
	};
	return { urls, live };
}
