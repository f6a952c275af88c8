// A full-size province id raster for the map benchmarks: 5632 x 2048 pixels, about 5,000 provinces.

export const WIDTH = 5632;
export const HEIGHT = 2048;
export const PROVINCES = 5000;

/** Provinces as uneven blocks of rows and columns, so that borders run both ways. */
export const ids = new Uint16Array(WIDTH * HEIGHT);
for (let y = 0; y < HEIGHT; y++) {
	for (let x = 0; x < WIDTH; x++) ids[y * WIDTH + x] = 1 + ((Math.floor(x / 71) * 29 + Math.floor(y / (40 + (x % 7)))) % PROVINCES);
}
