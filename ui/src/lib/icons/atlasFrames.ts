// Where one frame of an icon atlas (square-ish frames side by side in one PNG) sits when the atlas is drawn as a
// scaled CSS background: the shown frame, and the picker's display scale.

/** The frame shown for `frame` on an atlas of `count` frames: the nearest existing one. */
export function shownFrame(frame: number, count: number): number {
	return Math.max(0, Math.min(frame, count - 1));
}

export interface FrameBackground {
	width: number;
	height: number;
	/** CSS background-size: every frame side by side. */
	backgroundSize: string;
	/** CSS background-position of the frame. */
	backgroundPosition: string;
}

/** Frame `frame` of `count` frames of frameW × frameH pixels, drawn at `scale`. */
export function frameBackground(frame: number, count: number, frameW: number, frameH: number, scale: number): FrameBackground {
	const width = frameW * scale;
	const height = frameH * scale;
	return {
		width,
		height,
		backgroundSize: `${width * count}px ${height}px`,
		backgroundPosition: `${-frame * width}px 0px`
	};
}

/** The atlas icon's box: `size` pixels square, the frame clamped to the atlas, count 1 until it is known. */
export function atlasIconBackground(frame: number, count: number, size: number): FrameBackground {
	const frames = Math.max(1, count);
	return frameBackground(shownFrame(frame, frames), frames, size, size, 1);
}

/** The religion picker draws frames at most 24 pixels high, never enlarged. */
export function pickerScale(frameH: number): { height: number; scale: number } {
	if (frameH <= 0) return { height: 24, scale: 1 };
	const height = Math.min(frameH, 24);
	return { height, scale: height / frameH };
}
