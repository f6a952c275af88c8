// How map pixels lie on the screen: the view transform and the zoom, pan and picking rules over it.
import type { MapPoint } from './centroids';
import { NO_VALUE } from '../modes/modeData';
import type { ProvinceIdRaster } from './provinceIdRaster';

/** Map point (x, y) shows at canvas point (x × scale + offsetX, y × scale + offsetY), in CSS pixels. */
export interface ViewTransform {
	scale: number;
	offsetX: number;
	offsetY: number;
}

export const MAX_SCALE = 40;
/** Before the first fit; every fit replaces it by half the fitting scale. */
export const INITIAL_MIN_SCALE = 0.05;
/** A press that moved farther than this (|dx| + |dy|, CSS pixels) was a pan, never a click. */
export const CLICK_SLOP = 4;
/** From this scale up the pixels are drawn sharp; below it smoothed. */
export const SHARP_SCALE = 2;
/** Zooming to a province shows it at least this large. */
const PROVINCE_ZOOM_SCALE = 6;
/** Wheel zoom per unit of deltaY: e^(−deltaY × this). */
const WHEEL_RATE = 0.0015;

export interface Size {
	width: number;
	height: number;
}

/** The whole image centred in the container, and the smallest scale allowed from then on. */
export function fitTransform(container: Size, image: Size): { transform: ViewTransform; minScale: number } {
	const scale = Math.min(container.width / image.width, container.height / image.height);
	return {
		transform: { scale, offsetX: (container.width - image.width * scale) / 2, offsetY: (container.height - image.height * scale) / 2 },
		minScale: scale / 2
	};
}

/** `scale` with the canvas point (px, py) keeping the map point under it. */
export function zoomAbout(t: ViewTransform, scale: number, px: number, py: number): ViewTransform {
	const ratio = scale / t.scale;
	return { scale, offsetX: px - (px - t.offsetX) * ratio, offsetY: py - (py - t.offsetY) * ratio };
}

/**
 * One wheel event at canvas point (px, py), the scale kept within [minScale, MAX_SCALE]. A small map fitted
 * beyond the largest scale stays where it is on zooming in rather than jumping out to it.
 */
export function wheelZoom(t: ViewTransform, minScale: number, deltaY: number, px: number, py: number): ViewTransform {
	const scale = Math.min(Math.max(MAX_SCALE, t.scale), Math.max(minScale, t.scale * Math.exp(-deltaY * WHEEL_RATE)));
	return zoomAbout(t, scale, px, py);
}

/** The map point `centre` in the middle of the container, at least at the province zoom scale. */
export function zoomToPoint(t: ViewTransform, container: Size, centre: MapPoint): ViewTransform {
	const scale = Math.min(MAX_SCALE, Math.max(t.scale, PROVINCE_ZOOM_SCALE));
	return { scale, offsetX: container.width / 2 - centre.x * scale, offsetY: container.height / 2 - centre.y * scale };
}

/** The map point at a canvas point, in fractions of map pixels. */
export function mapPointAt(t: ViewTransform, x: number, y: number): MapPoint {
	return { x: (x - t.offsetX) / t.scale, y: (y - t.offsetY) / t.scale };
}

/** The raster's province id at a canvas point; `NO_VALUE` without a raster and outside the map. */
export function provinceAt(raster: ProvinceIdRaster | null, t: ViewTransform, x: number, y: number): number {
	if (raster === null) return NO_VALUE;
	const point = mapPointAt(t, x, y);
	const column = Math.floor(point.x);
	const row = Math.floor(point.y);
	if (column < 0 || column >= raster.width || row < 0 || row >= raster.height) return NO_VALUE;
	return raster.ids[row * raster.width + column];
}
