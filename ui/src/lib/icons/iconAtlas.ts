// The icon atlas as the core answers it: a headered payload whose header gives the frame size, the frame count and
// the game key → frame index, and whose payload is the PNG of the frames side by side.
import { readHeaderedPayload } from '$lib/host/headeredPayload';

export interface IconAtlasAnswer {
	kind: string;
	frameW: number;
	frameH: number;
	count: number;
	index: Record<string, number>;
	/** The PNG bytes: a view into the answer, not a copy. */
	png: Uint8Array;
}

export function parseIconAtlas(bytes: ArrayBuffer): IconAtlasAnswer {
	const { header, start } = readHeaderedPayload(bytes, 'Icon atlas');
	const number = (key: string) => (typeof header[key] === 'number' ? (header[key] as number) : 0);
	const index = header.index;
	return {
		kind: typeof header.kind === 'string' ? header.kind : '',
		frameW: number('frameW'),
		frameH: number('frameH'),
		count: number('count'),
		index: typeof index === 'object' && index !== null && !Array.isArray(index) ? (index as Record<string, number>) : {},
		png: new Uint8Array(bytes, start)
	};
}
