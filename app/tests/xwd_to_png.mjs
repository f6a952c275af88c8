// The virtual display's framebuffer file (XWD, 24 or 32 bits per pixel, as Xvfb -fbdir keeps it) written as
// a PNG, so the window test can leave a picture of the screen without a screenshot tool on the machine.
// Usage: node xwd_to_png.mjs <Xvfb_screen0> <out.png>
import { readFileSync, writeFileSync } from 'node:fs';
import { crc32, deflateSync } from 'node:zlib';

const [input, output] = process.argv.slice(2);
const xwd = readFileSync(input);
const field = (index) => xwd.readUInt32BE(index * 4);
const headerSize = field(0);
const [width, height] = [field(4), field(5)];
const lsbFirst = field(7) === 0;
const bitsPerPixel = field(11);
const bytesPerLine = field(12);
const [redMask, greenMask, blueMask] = [field(14), field(15), field(16)];
const colours = field(19);
if (bitsPerPixel !== 32 && bitsPerPixel !== 24) throw new Error(`${bitsPerPixel} bits per pixel are not read`);

const shift = (mask) => 31 - Math.clz32(mask & -mask);
const pixels = headerSize + colours * 12;
const bytes = bitsPerPixel / 8;
const raw = Buffer.alloc((width * 3 + 1) * height);
for (let y = 0; y < height; y++) {
	const row = y * (width * 3 + 1);
	for (let x = 0; x < width; x++) {
		const at = pixels + y * bytesPerLine + x * bytes;
		let value = 0;
		for (let i = 0; i < bytes; i++) value |= xwd[at + (lsbFirst ? i : bytes - 1 - i)] << (8 * i);
		value >>>= 0;
		raw[row + 1 + x * 3] = (value & redMask) >>> shift(redMask);
		raw[row + 2 + x * 3] = (value & greenMask) >>> shift(greenMask);
		raw[row + 3 + x * 3] = (value & blueMask) >>> shift(blueMask);
	}
}

function chunk(type, data) {
	const length = Buffer.alloc(4);
	length.writeUInt32BE(data.length);
	const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
	const crc = Buffer.alloc(4);
	crc.writeUInt32BE(crc32(body));
	return Buffer.concat([length, body, crc]);
}

const header = Buffer.alloc(13);
header.writeUInt32BE(width, 0);
header.writeUInt32BE(height, 4);
header[8] = 8; // bits per channel
header[9] = 2; // RGB
writeFileSync(
	output,
	Buffer.concat([
		Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
		chunk('IHDR', header),
		chunk('IDAT', deflateSync(raw)),
		chunk('IEND', Buffer.alloc(0))
	])
);
