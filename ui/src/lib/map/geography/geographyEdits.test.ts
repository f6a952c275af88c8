import { describe, expect, it } from 'vitest';
import { REGION_FILE, smallNetwork, SUPERREGION_FILE, superregion } from './geographyModel.fixture';
import {
	addMonsoonStep,
	createSuperregionStep,
	deleteAreaQuestion,
	deleteAreaStep,
	deleteRegionQuestion,
	deleteRegionStep,
	deleteSuperregionQuestion,
	editMonsoonStep,
	localSuperregionBlock,
	newSuperregionKey,
	removeMonsoonStep,
	renameStep,
	setSuperregionStep
} from './geographyEdits';
import { geographyModel } from './geographyModel';

const net = smallNetwork();
const [a, , c] = net.areas;
const [r, q] = net.regions;

describe('deletions', () => {
	it.each([
		['an area in a region', deleteAreaQuestion(a, 'Alpha'), 'Delete area "Alpha"?\n\nIts 2 province(s) become unassigned, and it is removed from region "r".'],
		['an area without region', deleteAreaQuestion(c, 'c'), 'Delete area "c"?\n\nIts 1 province(s) become unassigned.'],
		['a region in a superregion', deleteRegionQuestion(r, 'R'), 'Delete region "R"?\n\nIts 2 area(s) become region-less, and it is removed from superregion "s".'],
		['a region without superregion', deleteRegionQuestion(q, 'Q'), 'Delete region "Q"?\n\nIts 0 area(s) become region-less.'],
		['a superregion', deleteSuperregionQuestion(net, 's'), 'Delete superregion "S"?\n\nIts 1 region(s) become unassigned.']
	])('asks about %s', (_, question, text) => {
		expect(question).toBe(text);
	});

	it.each([
		['an area in a region', deleteAreaStep(net, a), ['removeId', 'removeStatement'], ['a', 'b', 'c'].filter((k) => k !== 'a')],
		['an area without region', deleteAreaStep(net, c), ['removeStatement'], ['a', 'b']]
	])('deleting %s leaves the other areas', (_, step, kinds, left) => {
		expect(step.edits.map((e) => e.kind)).toEqual(kinds);
		const working = geographyModel(net, step.edits);
		expect(working.areas.map((x) => x.key)).toEqual(left);
		expect(working.regions[0].areas).not.toContain(step.label.split(' ').at(-1));
	});

	it('deleting a region takes it out of its superregion', () => {
		const step = deleteRegionStep(net, r);
		expect(step.label).toBe('Delete region r');
		expect(step.edits[0]).toEqual({ kind: 'removeId', file: SUPERREGION_FILE, listPath: ['s'], id: 'r' });
		const working = geographyModel(net, step.edits);
		expect([working.regions.map((x) => x.key), working.superregions[0].regions, working.areas[0].region]).toEqual([['q'], [], null]);
	});
});

describe('setSuperregionStep', () => {
	it.each([
		['s', 't', { kind: 'listMove', fromFile: SUPERREGION_FILE, fromPath: ['s'], toFile: SUPERREGION_FILE, toPath: ['t'], id: 'r' }],
		['s', null, { kind: 'removeId', file: SUPERREGION_FILE, listPath: ['s'], id: 'r' }],
		[null, 't', { kind: 'addId', file: SUPERREGION_FILE, listPath: ['t'], id: 'r' }]
	])('from %j to %j', (from, to, edit) => {
		expect(setSuperregionStep(net, 'r', from, to)).toEqual({ label: 'Set superregion of r', edits: [edit] });
	});

	it('queues nothing without a change', () => {
		expect(setSuperregionStep(net, 'r', 's', 's')).toBeNull();
	});
});

describe('new superregions', () => {
	it.each([
		['Far East', [], 'far_east_superregion'],
		['Far East', ['far_east_superregion'], 'far_east_superregion_2'],
		['   ', [], 'unnamed_superregion']
	])('%j with %j taken is %s', (name, taken, key) => {
		const network = { ...smallNetwork(), superregions: taken.map((k) => superregion(k, [])) };
		expect(newSuperregionKey(network, name)).toBe(key);
	});

	it('takes the region from its old superregion into the new one', () => {
		const key = newSuperregionKey(net, 'Far East');
		const step = createSuperregionStep(net, r, key, 'Far East', localSuperregionBlock(key, 'r'));
		expect(step.label).toBe('Create superregion Far East');
		expect(step.edits.at(-1)).toEqual({ kind: 'locOverride', key: 'far_east_superregion', value: 'Far East' });
		const working = geographyModel(net, step.edits);
		expect(working.superregions.map((s) => [s.key, s.regions])).toEqual([['s', []], ['far_east_superregion', ['r']]]);
		expect(working.regions[0].superregion).toBe('far_east_superregion');
	});
});

describe('monsoon steps', () => {
	it.each([
		['start', { month: 5, day: 15 }, '00.05.15 00.09.30'],
		['end', { month: 10, day: 1 }, '00.06.01 00.10.01']
	] as const)('editing the %s writes %j', (end, date, value) => {
		const step = editMonsoonStep(net, r, 0, end, date);
		expect(step).toEqual({
			label: 'Edit monsoon of r',
			edits: [{ kind: 'setBlock', file: REGION_FILE, path: ['r', 'monsoon#0'], value }],
			coalesceKey: 'monsoon:r:0'
		});
		expect(geographyModel(net, step.edits).regions[0].monsoon).toEqual([{ start: value.split(' ')[0], end: value.split(' ')[1] }]);
	});

	it('adding and removing ranges round-trips through the model', () => {
		const added = geographyModel(net, addMonsoonStep(net, q).edits).regions[1];
		expect([added.monsoon, added.has_monsoon]).toEqual([[{ start: '00.06.01', end: '00.09.30' }], true]);
		const removed = geographyModel(net, removeMonsoonStep(net, r, 0).edits).regions[0];
		expect([removed.monsoon, removed.has_monsoon]).toEqual([[], false]);
	});
});

describe('renameStep', () => {
	it.each([
		['area', 'areaname:a'],
		['region', 'regionname:a']
	] as const)('a %s rename coalesces under %s', (kind, coalesceKey) => {
		expect(renameStep(kind, 'a', 'Alpha')).toEqual({ label: 'Rename a', edits: [{ kind: 'locOverride', key: 'a', value: 'Alpha' }], coalesceKey });
	});
});

