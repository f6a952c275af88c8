// Draws static/favicon.png: a 128x128 scroll, 8-bit grey with alpha. Run once by hand; the PNG is committed.
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

const SIZE = 128;
const SUBSAMPLES = 4;

// Shapes drawn in order, each a grey level and a test of whether a point lies inside.
const capsule = (x0, x1, cy, r) => (x, y) => {
	const dx = x < x0 ? x0 - x : x > x1 ? x - x1 : 0;
	return dx * dx + (y - cy) * (y - cy) <= r * r;
};
const circle = (cx, cy, r) => (x, y) => (x - cx) ** 2 + (y - cy) ** 2 <= r * r;
const rect = (x0, y0, x1, y1) => (x, y) => x >= x0 && x <= x1 && y >= y0 && y <= y1;

const shapes = [
	{ grey: 196, inside: rect(30, 26, 98, 102) },
	...[50, 62, 74, 86].map((y, i) => ({ grey: 110, inside: rect(42, y - 2, i === 3 ? 72 : 86, y + 2) })),
	{ grey: 232, inside: capsule(30, 98, 22, 10) },
	{ grey: 150, inside: circle(30, 22, 5) },
	{ grey: 232, inside: capsule(30, 98, 106, 10) },
	{ grey: 150, inside: circle(98, 106, 5) }
];

const pixels = Buffer.alloc(SIZE * SIZE * 2);
for (let py = 0; py < SIZE; py++) {
	for (let px = 0; px < SIZE; px++) {
		let grey = 0;
		let alpha = 0;
		for (const shape of shapes) {
			let hits = 0;
			for (let sy = 0; sy < SUBSAMPLES; sy++) {
				for (let sx = 0; sx < SUBSAMPLES; sx++) {
					if (shape.inside(px + (sx + 0.5) / SUBSAMPLES, py + (sy + 0.5) / SUBSAMPLES)) hits++;
				}
			}
			const a = hits / (SUBSAMPLES * SUBSAMPLES);
			if (a === 0) continue;
			const outAlpha = a + alpha * (1 - a);
			grey = (shape.grey * a + grey * alpha * (1 - a)) / outAlpha;
			alpha = outAlpha;
		}
		pixels[(py * SIZE + px) * 2] = Math.round(grey);
		pixels[(py * SIZE + px) * 2 + 1] = Math.round(alpha * 255);
	}
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
	let c = n;
	for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
	return c >>> 0;
});
const crc32 = (bytes) => {
	let c = 0xffffffff;
	for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
	return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, data) => {
	const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
	const out = Buffer.alloc(body.length + 8);
	out.writeUInt32BE(data.length, 0);
	body.copy(out, 4);
	out.writeUInt32BE(crc32(body), body.length + 4);
	return out;
};

const header = Buffer.alloc(13);
header.writeUInt32BE(SIZE, 0);
header.writeUInt32BE(SIZE, 4);
header[8] = 8; // bit depth
header[9] = 4; // colour type: grey with alpha

const rowBytes = SIZE * 2;
const raw = Buffer.alloc(SIZE * (rowBytes + 1));
for (let y = 0; y < SIZE; y++) pixels.copy(raw, y * (rowBytes + 1) + 1, y * rowBytes, (y + 1) * rowBytes);

const png = Buffer.concat([
	Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
	chunk('IHDR', header),
	chunk('IDAT', deflateSync(raw, { level: 9 })),
	chunk('IEND', Buffer.alloc(0))
]);
writeFileSync(new URL('../static/favicon.png', import.meta.url), png);
