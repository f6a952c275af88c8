// The virtual display's framebuffer file (XWD, as Xvfb -fbdir keeps it) written as a PNG, so the window
// test can leave a picture of the screen without a screenshot tool on the machine.
// Usage: node xwd_to_png.mjs <Xvfb_screen0> <out.png>
import { writeFileSync } from 'node:fs';
import { crc32, deflateSync } from 'node:zlib';
import { ScreenFile } from '../../tools/xvfb-screen/xvfb_screen.mjs';

const [input, output] = process.argv.slice(2);
const screen = new ScreenFile(input);
const { width, height } = screen;
const rgb = screen.rgbRows();
screen.close();
const raw = Buffer.alloc((width * 3 + 1) * height);
for (let y = 0; y < height; y++) rgb.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);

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
