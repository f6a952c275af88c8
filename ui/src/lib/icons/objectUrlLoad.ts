// A picture fetched for one widget and shown as an object URL that the widget owns: released when the widget lets
// go of it, and at once when the answer comes after that.

export interface ObjectUrls {
	create(picture: Blob): string;
	revoke(url: string): void;
}

export const browserObjectUrls: ObjectUrls = {
	create: (picture) => URL.createObjectURL(picture),
	revoke: (url) => URL.revokeObjectURL(url)
};

/** PNG bytes as a blob, or null when the answer is not bytes. */
export function pngBlob(bytes: unknown): Blob | null {
	if (bytes instanceof ArrayBuffer || ArrayBuffer.isView(bytes)) return new Blob([bytes as BlobPart], { type: 'image/png' });
	return null;
}

/**
 * Runs `request`, turns its answer into a picture with `picture` and hands `show` an object URL of it; a failure
 * (or an answer that gives no picture) shows nothing. The returned function releases the URL, or makes an answer
 * still to come release its own URL at once.
 */
export function loadObjectUrl<T>(
	request: () => Promise<T>,
	picture: (answer: T) => Blob | null,
	show: (url: string, answer: T) => void,
	urls: ObjectUrls = browserObjectUrls
): () => void {
	let released = false;
	let url: string | null = null;
	request().then(
		(answer) => {
			if (released) return;
			const blob = picture(answer);
			if (!blob) return;
			url = urls.create(blob);
			show(url, answer);
		},
		() => {}
	);
	return () => {
		released = true;
		if (url !== null) urls.revoke(url);
		url = null;
	};
}
