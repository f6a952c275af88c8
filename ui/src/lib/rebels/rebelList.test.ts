// Tests of the list the Rebels view shows: the pending creations and deletions laid over the factions read,
// what a new faction's pending text shows of it, and the toolbar's filter over the displayed titles.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { pendingEdits } from '$lib/mechanics/currentValues';
import { filterObjectRows } from '$lib/mechanics/objectRows';
import { REBEL_PROJECT_FILE } from './rebelFamily';
import { BASE_FILE, rebelFaction } from './rebelFaction.fixture';
import { overlayPendingRebels, rebelRows } from './rebelList';

const NEW_TEXT = [
	'my_rebels = {',
	'\tcolor = { 150 150 150 }',
	'\tarea = nation',
	'\tdefect_delay = 120',
	'\tsmart = yes',
	'\tinfantry = 0.7',
	'\tspawn_chance = {',
	'\t\tfactor = 1',
	'\t}',
	'\tsiege_won_effect = {',
	'\t\tadd_local_autonomy = 10',
	'\t}',
	'\tdemands_description = "my_rebels_demand"',
	'}'
].join('\n');

const create = (text: string): TypedEdit => ({ kind: 'createFile', file: REBEL_PROJECT_FILE, text: `${text}\n` });
const append = (text: string): TypedEdit => ({ kind: 'appendText', file: REBEL_PROJECT_FILE, text: `\n${text}\n` });
const remove = (file: string, key: string): TypedEdit => ({ kind: 'removeStatement', file, blockPath: [], key });

const noble = rebelFaction('noble_rebels', { titleLoc: 'Noble Rebels' });
const mine = rebelFaction('mine_rebels', { file: REBEL_PROJECT_FILE, origin: 'mod' });

describe('overlayPendingRebels', () => {
	it('a pending new faction is listed at the end with what its text shows', () => {
		const [first, added] = overlayPendingRebels([noble], [create(NEW_TEXT)]);
		expect(first.obj.key).toBe('noble_rebels');
		expect({ key: added.obj.key, file: added.obj.file, origin: added.obj.origin, name: added.obj.name, color: added.obj.color }).toEqual({
			key: 'my_rebels',
			file: REBEL_PROJECT_FILE,
			origin: 'mod',
			name: 'my_rebels',
			color: [150, 150, 150]
		});
		expect([added.obj.nameKey, added.titleKey, added.nameLoc, added.titleLoc, added.obj.descKey]).toEqual(['my_rebels_name', 'my_rebels_title', null, null, 'my_rebels_desc']);
		const present = Object.fromEntries(added.obj.scalars.filter((s) => s.present).map((s) => [s.key, s.value]));
		expect(present).toEqual({ area: 'nation', defect_delay: '120', smart: 'yes', infantry: '0.7', demands_description: 'my_rebels_demand' });
		expect(added.obj.scriptBlocks.filter((b) => b.present).map((b) => b.name)).toEqual(['siege_won_effect', 'spawn_chance']);
	});

	it.each([
		['a second creation before the save', [create(NEW_TEXT), append('two_rebels = {\n}')], ['noble_rebels', 'my_rebels', 'two_rebels']],
		['a creation of a listed key', [append('noble_rebels = {\n}')], ['noble_rebels']],
		['a text without a leading key', [append('# nothing here')], ['noble_rebels']],
		['a creation in another file', [{ kind: 'appendText', file: BASE_FILE, text: 'x_rebels = {\n}' } as TypedEdit], ['noble_rebels']]
	])('%s', (_, edits, keys) => {
		expect(overlayPendingRebels([noble], edits).map((entry) => entry.obj.key)).toEqual(keys);
	});

	it.each([
		['a faction of the project file is hidden at once', [remove(REBEL_PROJECT_FILE, 'mine_rebels')], ['noble_rebels']],
		['a faction of another file stays until the list is read again', [remove(BASE_FILE, 'noble_rebels')], ['noble_rebels', 'mine_rebels']],
		['a pending new faction deleted again is gone', [append('two_rebels = {\n}'), remove(REBEL_PROJECT_FILE, 'two_rebels')], ['noble_rebels', 'mine_rebels']],
		['a removal inside a faction keeps it', [{ kind: 'removeStatement', file: REBEL_PROJECT_FILE, blockPath: ['mine_rebels'], key: 'spawn_chance' } as TypedEdit], ['noble_rebels', 'mine_rebels']]
	])('deleting: %s', (_, edits, keys) => {
		expect(overlayPendingRebels([noble, mine], edits).map((entry) => entry.obj.key)).toEqual(keys);
	});
});

describe('the rows and their filter', () => {
	const titled: TypedEdit = { kind: 'locOverride', key: 'mine_rebels_title', value: 'Miners of the North' };
	const rows = (edits: TypedEdit[]) => rebelRows(overlayPendingRebels([noble, mine], edits), pendingEdits(edits));
	const keys = (search: string, modOnly: boolean, edits: TypedEdit[] = []) => filterObjectRows(rows(edits), search, modOnly).map((row) => row.object.key);

	it('a row shows the pending title, else the title read, and a swatch only for a colour', () => {
		const shown = rows([titled, { kind: 'setBlock', file: BASE_FILE, path: ['noble_rebels', 'color'], value: '1 2 3' }]);
		expect(shown.map((row) => [row.name, row.color])).toEqual([
			['Noble Rebels', [1, 2, 3]],
			['Miners of the North', null]
		]);
	});

	it('the colour inserted into a faction without one shows on its row', () => {
		const inserted: TypedEdit = { kind: 'insertStatement', file: REBEL_PROJECT_FILE, blockPath: ['mine_rebels'], statement: 'color = { 9 8 7 }' };
		expect(rows([inserted]).map((row) => row.color)).toEqual([null, [9, 8, 7]]);
	});

	it.each([
		['NOBLE in the key', 'NOBLE', false, [], ['noble_rebels']],
		['a pending title', 'north', false, [titled], ['mine_rebels']],
		['a title read', 'noble reb', false, [], ['noble_rebels']],
		['mod only', '', true, [], ['mine_rebels']],
		['nothing', 'zzz', false, [], []]
	])('matches %s', (_, search, modOnly, edits, expected) => {
		expect(keys(search, modOnly, edits)).toEqual(expected);
	});
});
