// Tests of the brush tools' stroke labels and of telling a brush from another tool.
import { describe, expect, it } from 'vitest';
import { countedStrokeLabel, isBrushTool, strokeLabel, type BrushTool } from './brushTools';

describe('strokeLabel', () => {
	it.each<{ tool: BrushTool; key: string; label: string }>([
		{ tool: 'add_province', key: 'SWE', label: 'Add provinces to SWE' },
		{ tool: 'restore_control', key: 'SWE', label: 'Restore control to owners' },
		{ tool: 'unpaint_religion', key: 'catholic', label: 'Remove catholic from provinces' },
		{ tool: 'paint_terrain', key: 'Auto', label: 'Paint terrain Auto' },
		{ tool: 'hre_remove', key: '', label: 'Remove provinces from the HRE' }
	])('$tool on "$key" is "$label"', ({ tool, key, label }) => {
		expect(strokeLabel(tool, key)).toBe(label);
	});
});

describe('countedStrokeLabel', () => {
	it.each<{ tool: BrushTool; count: number; label: string }>([
		{ tool: 'dev_raise', count: 1, label: 'Raise development (1 province)' },
		{ tool: 'dev_raise', count: 3, label: 'Raise development (3 provinces)' },
		{ tool: 'dev_lower', count: 1, label: 'Lower development (1 province)' },
		{ tool: 'dev_lower', count: 12, label: 'Lower development (12 provinces)' }
	])('$tool over $count', ({ tool, count, label }) => {
		expect(countedStrokeLabel(tool, count)).toBe(label);
	});
});

describe('isBrushTool', () => {
	it.each([
		['occupy', true],
		['dev_lower', true],
		['select', false],
		['toString', false]
	])('%s → %s', (tool, expected) => {
		expect(isBrushTool(tool)).toBe(expected);
	});
});
