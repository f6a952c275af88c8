// Tests of the fork dialog's figures: size texts, the free-space rule and the percent.
import { describe, expect, it } from 'vitest';
import { forkPercent, forkSize, formatForkSize, hasEnoughSpace } from './forkFigures';
import type { ForkPlan } from './launchRecords';

const MIB = 1024 * 1024;

describe('formatForkSize', () => {
	it.each([
		[-5, '0 MB'],
		[0, '0 MB'],
		[1, '0 KB'],
		[512 * 1024, '512 KB'],
		[MIB - 1, '1024 KB'],
		[MIB, '1 MB'],
		[1.5 * MIB, '2 MB'],
		[1023 * MIB, '1023 MB'],
		[1024 * MIB, '1.00 GB'],
		[1536 * MIB, '1.50 GB']
	])('%d bytes read %j', (bytes, text) => {
		expect(formatForkSize(bytes)).toBe(text);
	});
});

describe('the copied size and the free-space rule', () => {
	const plan = (freeBytes: number): ForkPlan => ({ name: 'A (Fork)', slug: 'a', sizeSkip: 100 * MIB, sizeFull: 200 * MIB, freeBytes });
	// 100 MiB need 100 + 5 + 64 MiB free.
	const needed = 169 * MIB;

	it.each([
		{ name: 'no plan: nothing to copy', p: null, full: false, size: 0 },
		{ name: 'a plain copy', p: plan(0), full: false, size: 100 * MIB },
		{ name: 'a full copy', p: plan(0), full: true, size: 200 * MIB }
	])('$name', ({ p, full, size }) => {
		expect(forkSize(p, full)).toBe(size);
	});

	it.each([
		{ name: 'no plan', p: null, size: 100 * MIB, ok: true },
		{ name: 'free space unknown (0)', p: plan(0), size: 100 * MIB * 1000, ok: true },
		{ name: 'exactly the size plus margin', p: plan(needed), size: 100 * MIB, ok: true },
		{ name: 'one byte short', p: plan(needed - 1), size: 100 * MIB, ok: false },
		{ name: 'the twentieth rounded down', p: plan(64 * MIB + 20), size: 19, ok: true },
		{ name: 'the full copy no longer fits', p: plan(needed), size: 200 * MIB, ok: false }
	])('$name', ({ p, size, ok }) => {
		expect(hasEnoughSpace(p, size)).toBe(ok);
	});
});

describe('forkPercent', () => {
	it.each([
		[0, 0, 0],
		[5, 0, 0],
		[0, 200, 0],
		[1, 200, 1],
		[1, 300, 0],
		[199, 200, 100],
		[333, 1000, 33],
		[2, 3, 67],
		[300, 200, 100]
	])('%d of %d bytes is %d %%', (copiedBytes, totalBytes, percent) => {
		expect(forkPercent({ copiedBytes, totalBytes, currentFile: '' })).toBe(percent);
	});
});
