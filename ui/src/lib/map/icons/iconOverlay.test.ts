// Tests of the icon overlay's drawing: the fade with the zoom, the icon size, frame clamping, skipping what lies
// off the canvas, and the badge, label and stat box geometry.
import { describe, expect, it } from 'vitest';
import type { MapPoint } from '../surface/centroids';
import {
	badgeRect,
	clampFrame,
	drawIconOverlay,
	iconSide,
	labelBox,
	LABEL_FILL,
	overlayAlpha,
	STAT_FILL,
	statLayout,
	type OverlayAtlas,
	type OverlayContext,
	type OverlayItem,
	type OverlayScene
} from './iconOverlay';

describe('overlayAlpha and iconSide', () => {
	it.each([
		{ scale: 1.5, alpha: 0, side: 18 },
		{ scale: 2, alpha: 0, side: 24 },
		{ scale: 2.5, alpha: 0.5, side: 30 },
		{ scale: 3, alpha: 1, side: 36 },
		{ scale: 5, alpha: 1, side: 44 },
		{ scale: 0.5, alpha: 0, side: 14 }
	])('at scale $scale: alpha $alpha, side $side', ({ scale, alpha, side }) => {
		expect(overlayAlpha(scale)).toBe(alpha);
		expect(iconSide(scale)).toBe(side);
	});
});

describe('clampFrame', () => {
	it.each([
		{ frame: 99, count: 31, shown: 30 },
		{ frame: -5, count: 31, shown: 0 },
		{ frame: 4, count: 31, shown: 4 }
	])('frame $frame of $count shows $shown', ({ frame, count, shown }) => {
		expect(clampFrame(frame, count)).toBe(shown);
	});
});

describe('geometry', () => {
	it('puts the badge at the icon’s upper right corner, 0.6 of its side', () => {
		expect(badgeRect(100, 100, 40)).toEqual({ x: 100 + 20 - 0.55 * 24, y: 100 - 20 - 0.25 * 24, width: 24, height: 24 });
	});

	it('centres the label box, text width + 8 by font size + 4', () => {
		expect(labelBox(50, 60, 30, 12)).toEqual({ x: 31, y: 52, width: 38, height: 16 });
	});

	it.each([
		{
			name: 'with icons the texts follow the icons, left-aligned',
			withIcons: true,
			// line height 13, icon side round(11.7) = 12, width 20 + 12 + 3 + 8 = 43, height 2 × 13 + 3 = 29
			box: { x: 100 - 21.5, y: 100 - 14.5, width: 43, height: 29 },
			first: { iconX: 78.5 + 4, iconY: 85.5 + 3 + 6.5 - 1 - 6, textX: 78.5 + 4 + 12 + 3, textY: 85.5 + 3 + 6.5 - 1 },
			align: 'left'
		},
		{
			name: 'without icons the texts are centred on the point',
			withIcons: false,
			box: { x: 100 - 14, y: 100 - 14.5, width: 28, height: 29 },
			first: { iconX: 0, iconY: 0, textX: 100, textY: 85.5 + 3 + 6.5 - 1 },
			align: 'center'
		}
	])('$name', ({ withIcons, box, first, align }) => {
		const layout = statLayout(100, 100, 2, 20, 10, withIcons);
		expect(layout.box).toEqual(box);
		expect(layout.lines[0]).toEqual(first);
		expect(layout.lines[1].textY).toBe(first.textY + 13);
		expect(layout.align).toBe(align);
	});
});

/** A context that records what is drawn; every text is 10 pixels wide per character. */
function recorder() {
	const calls: { op: string; args: unknown[]; alpha: number; fill: unknown }[] = [];
	const context = {
		globalAlpha: 1,
		font: '',
		fillStyle: '' as unknown,
		textAlign: 'start',
		textBaseline: 'alphabetic',
		drawImage(...args: unknown[]) {
			calls.push({ op: 'drawImage', args, alpha: this.globalAlpha, fill: this.fillStyle });
		},
		fillRect(...args: unknown[]) {
			calls.push({ op: 'fillRect', args, alpha: this.globalAlpha, fill: this.fillStyle });
		},
		fillText(...args: unknown[]) {
			calls.push({ op: 'fillText', args, alpha: this.globalAlpha, fill: this.fillStyle });
		},
		measureText: (text: string) => ({ width: text.length * 10 }) as TextMetrics
	};
	return { context: context as unknown as OverlayContext, calls };
}

const ATLAS: OverlayAtlas = { image: {} as CanvasImageSource, frameW: 32, frameH: 32, count: 31 };
const CENTRES = new Map<number, MapPoint>([
	[1, { x: 10, y: 10 }],
	[2, { x: 500, y: 10 }],
	[3, { x: 20, y: 20 }]
]);

function scene(items: [number, OverlayItem][], scale: number, more: Partial<OverlayScene> = {}): OverlayScene {
	return { items: new Map(items), centres: CENTRES, atlas: ATLAS, view: { scale, offsetX: 0, offsetY: 0 }, width: 200, height: 200, ...more };
}

describe('drawIconOverlay', () => {
	it.each([
		{ name: 'nothing at scale 2', scale: 2, drawn: 0 },
		{ name: 'nothing at scale 1.5', scale: 1.5, drawn: 0 },
		{ name: 'half faded at scale 2.5', scale: 2.5, drawn: 1 },
		{ name: 'fully opaque at scale 3', scale: 3, drawn: 1 }
	])('$name', ({ scale, drawn }) => {
		const { context, calls } = recorder();
		expect(drawIconOverlay(context, scene([[1, { iconIndex: 0 }]], scale))).toBe(drawn);
		expect(calls.map((call) => call.alpha)).toEqual(drawn ? [overlayAlpha(scale)] : []);
	});

	it.each([
		{ name: 'an index beyond the atlas as the last frame', iconIndex: 99, source: 30 * 32 },
		{ name: 'a negative index as the first frame', iconIndex: -5, source: 0 },
		{ name: 'an index inside the atlas as itself', iconIndex: 3, source: 3 * 32 }
	])('draws $name', ({ iconIndex, source }) => {
		const { context, calls } = recorder();
		drawIconOverlay(context, scene([[1, { iconIndex }]], 5));
		// At scale 5 the icon is 44 pixels (60 capped), centred on (50, 50).
		expect(calls).toEqual([{ op: 'drawImage', args: [ATLAS.image, source, 0, 32, 32, 28, 28, 44, 44], alpha: 1, fill: '' }]);
	});

	it('draws a badge at the icon’s corner from the badge frame', () => {
		const { context, calls } = recorder();
		drawIconOverlay(context, scene([[1, { iconIndex: 1, badgeIndex: 40 }]], 5));
		const badge = badgeRect(50, 50, 44);
		expect(calls[1].args).toEqual([ATLAS.image, 30 * 32, 0, 32, 32, badge.x, badge.y, badge.width, badge.height]);
	});

	it.each([
		// Provinces 1 and 3 lie on the canvas; 2 is at x 500 × 3 = 1500, far right of its 200 pixels.
		{ name: 'skips an item far outside the canvas', view: { scale: 3, offsetX: 0, offsetY: 0 }, drawn: 2 },
		// Province 1 lies at -10: within the half side (18) and the 8-pixel margin.
		{ name: 'keeps an item just outside the edge', view: { scale: 3, offsetX: -40, offsetY: 0 }, drawn: 2 },
		// At -27 it lies beyond 18 + 8.
		{ name: 'skips an item beyond the widened edge', view: { scale: 3, offsetX: -57, offsetY: 0 }, drawn: 1 }
	])('$name', ({ view, drawn }) => {
		const { context } = recorder();
		expect(
			drawIconOverlay(
				context,
				scene(
					[
						[1, { iconIndex: 0 }],
						[2, { iconIndex: 0 }],
						[3, { iconIndex: 0 }]
					],
					3,
					{ view }
				)
			)
		).toBe(drawn);
	});

	it.each([
		{ name: 'no centres', more: { centres: null } },
		{ name: 'no items', more: { items: new Map() } },
		{ name: 'an item without a centre', more: { items: new Map([[9, { iconIndex: 0 }]]) } }
	])('draws nothing with $name', ({ more }) => {
		const { context, calls } = recorder();
		drawIconOverlay(context, scene([[1, { iconIndex: 0 }]], 4, more));
		expect(calls).toEqual([]);
	});

	it('leaves out icons without an atlas but still draws texts', () => {
		const { context, calls } = recorder();
		drawIconOverlay(context, scene([[1, { iconIndex: 2, label: 'Ab', statBox: ['1', '22'], statIcons: [0, 1] }]], 5, { atlas: null }));
		expect(calls.map((call) => call.op)).toEqual(['fillRect', 'fillText', 'fillRect', 'fillText', 'fillText']);
	});

	it('draws a label box and its text centred half a pixel low', () => {
		const { context, calls } = recorder();
		drawIconOverlay(context, scene([[1, { label: 'Ab' }]], 5));
		// Font max(9, min(16, 0.42 × 44)) = 16; box 20 + 8 by 16 + 4 around (50, 50).
		expect(calls).toEqual([
			{ op: 'fillRect', args: [36, 40, 28, 20], alpha: 1, fill: LABEL_FILL },
			{ op: 'fillText', args: ['Ab', 50, 50.5], alpha: 1, fill: '#eef1f5' }
		]);
	});

	it.each([
		{ name: 'draws stat icons when there is one per line', statIcons: [0, 1, 99], icons: 3 },
		{ name: 'leaves stat icons out when their count differs from the lines', statIcons: [0, 1], icons: 0 },
		{ name: 'leaves stat icons out when none are given', statIcons: undefined, icons: 0 }
	])('$name', ({ statIcons, icons }) => {
		const { context, calls } = recorder();
		drawIconOverlay(context, scene([[1, { statBox: ['3', '4', '12'], statIcons }]], 5));
		expect(calls[0]).toMatchObject({ op: 'fillRect', fill: STAT_FILL });
		expect(calls.filter((call) => call.op === 'drawImage')).toHaveLength(icons);
		expect(calls.filter((call) => call.op === 'fillText').map((call) => call.args[0])).toEqual(['3', '4', '12']);
		if (icons) expect(calls.at(-2)?.args.slice(1, 3)).toEqual([30 * 32, 0]);
	});
});
