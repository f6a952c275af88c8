// Tests of creating and deleting estate objects: the key a name gives on each tab with the owning estate put
// first, the refusals in their order, the project file created once and then added to, the registration in
// the owning estate's list, and the removal from every estate listing a deleted privilege.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { WINDOW_KEY_RULE } from '../mechanicCreate';
import { createEstateComposite, deleteEstateComposite, newEstateObjectKey, NO_OWNER, ownerListWritten } from './estateCreate';
import { kindRow } from './estateKinds';
import { overlayEstateCatalog } from './estateOverlay';
import { CLERGY, estateCatalog, LEVIES, NOBLES } from './estateRecords.fixture';
import type { EstateKind, EstateScaffold } from './estateTypes';

const catalog = estateCatalog({ estates: [NOBLES, CLERGY], privileges: [LEVIES] });

describe('newEstateObjectKey', () => {
	it.each([
		{ input: 'Royal Guard', kind: 'privilege', owner: 'estate_nobles', result: { key: 'estate_nobles_royal_guard' } },
		{ input: 'estate_nobles_royal_guard', kind: 'privilege', owner: 'estate_nobles', result: { key: 'estate_nobles_royal_guard' } },
		{ input: 'Build Roads!', kind: 'agenda', owner: 'estate_church', result: { key: 'estate_church_build_roads' } },
		{ input: 'Burghers', kind: 'estate', owner: 'estate_nobles', result: { key: 'burghers' } },
		{ input: '123', kind: 'estate', owner: null, result: { error: WINDOW_KEY_RULE } },
		{ input: '?!', kind: 'estate', owner: null, result: { key: 'key' } },
		{ input: 'Levies', kind: 'privilege', owner: 'estate_nobles', result: { error: 'An object named "estate_nobles_levies" already exists.' } },
		// A privilege's key is refused on the estates tab too: one key names one object across the three lists.
		{ input: 'estate nobles levies', kind: 'estate', owner: null, result: { error: 'An object named "estate_nobles_levies" already exists.' } },
		{ input: 'Royal Guard', kind: 'privilege', owner: null, result: { error: NO_OWNER } },
		{ input: 'Royal Guard', kind: 'agenda', owner: '', result: { error: NO_OWNER } }
	] as { input: string; kind: EstateKind; owner: string | null; result: object }[])('$kind "$input" of $owner', ({ input, kind, owner, result }) => {
		expect(newEstateObjectKey(input, kind, owner, catalog)).toEqual(result);
	});
});

const scaffold = (kind: EstateKind, key: string): EstateScaffold => ({
	key,
	file: kindRow(kind).projectFile,
	text: `${key} = {\n\ticon = privilege_grant_autonomy\n\tloyalty = 0.05\n\tbenefits = {\n\t}\n\tcan_select = {\n\t}\n}`,
	locNameKey: key,
	locDescKey: `${key}_desc`,
	locName: 'Estate Nobles Royal Guard'
});

describe('createEstateComposite', () => {
	it('creates the project file first, then appends, each creation shown at once and registered with its estate', () => {
		const queue = new EditQueue();
		const file = kindRow('privilege').projectFile;
		queue.push(createEstateComposite('privilege', scaffold('privilege', 'estate_nobles_royal_guard'), false, NOBLES));
		queue.push(createEstateComposite('privilege', scaffold('privilege', 'estate_nobles_guard_two'), true, NOBLES));
		const [first, second] = queue.composites;
		expect(first.label).toBe('Create privilege estate_nobles_royal_guard');
		expect(first.edits).toEqual([
			{ kind: 'createFile', file, text: `${scaffold('privilege', 'estate_nobles_royal_guard').text}\n` },
			{ kind: 'locOverride', key: 'estate_nobles_royal_guard', value: 'Estate Nobles Royal Guard' },
			{ kind: 'addId', file: NOBLES.file, listPath: ['estate_nobles', 'privileges'], id: 'estate_nobles_royal_guard' }
		]);
		expect(second.edits[0]).toEqual({ kind: 'appendText', file, text: `\n${scaffold('privilege', 'estate_nobles_guard_two').text}\n` });

		const shown = overlayEstateCatalog(catalog, queue.serialize());
		const created = shown.privileges.find((object) => object.key === 'estate_nobles_royal_guard')!;
		expect(created).toMatchObject({ origin: 'mod', file, icon: 'privilege_grant_autonomy', kind: 'privilege', iconKind: 'sprite' });
		expect(shown.privileges.map((object) => object.key)).toEqual(['estate_nobles_levies', 'estate_nobles_royal_guard', 'estate_nobles_guard_two']);
	});

	it.each([
		{ name: 'a list in the text', raw: '{\n\tprivileges = {\n\t\ta_b\n\t}\n}', edits: [], written: true },
		{ name: 'a list another creation inserts', raw: '{\n}', edits: [{ kind: 'insertStatement', file: NOBLES.file, blockPath: ['estate_nobles'], statement: 'privileges = { a_b }' }], written: true },
		{ name: 'the other list only', raw: '{\n\tagendas = { }\n}', edits: [], written: false },
		{ name: 'no list', raw: '{\n}', edits: [], written: false }
	] as { name: string; raw: string; edits: TypedEdit[]; written: boolean }[])("an estate's privileges list with $name is written: $written", ({ raw, edits, written }) => {
		expect(ownerListWritten({ ...NOBLES, raw }, 'privilege', edits)).toBe(written);
	});

	it('inserts the list with the key into an estate without one, as adding to it would fail at the save', () => {
		const step = createEstateComposite('privilege', scaffold('privilege', 'estate_nobles_royal_guard'), true, NOBLES, false);
		expect(step.edits.at(-1)).toEqual({
			kind: 'insertStatement',
			file: NOBLES.file,
			blockPath: ['estate_nobles'],
			statement: 'privileges = { estate_nobles_royal_guard }'
		});
	});

	it('registers an agenda in the agendas list, and an estate nowhere', () => {
		const agenda = createEstateComposite('agenda', scaffold('agenda', 'estate_church_build_roads'), true, CLERGY);
		expect(agenda.edits.at(-1)).toEqual({ kind: 'addId', file: CLERGY.file, listPath: ['estate_church', 'agendas'], id: 'estate_church_build_roads' });
		const estate = createEstateComposite('estate', scaffold('estate', 'burghers'), true, NOBLES);
		expect(estate.edits.map((edit) => edit.kind)).toEqual(['appendText', 'locOverride']);
	});
});

describe('deleteEstateComposite', () => {
	it('removes a privilege and its key from every estate that lists it', () => {
		const composite = deleteEstateComposite(LEVIES, [NOBLES, CLERGY]);
		expect(composite.label).toBe('Delete privilege estate_nobles_levies');
		expect(composite.edits).toEqual([
			{ kind: 'removeStatement', file: LEVIES.file, blockPath: [], key: 'estate_nobles_levies' },
			{ kind: 'removeId', file: NOBLES.file, listPath: ['estate_nobles', 'privileges'], id: 'estate_nobles_levies' },
			{ kind: 'removeId', file: CLERGY.file, listPath: ['estate_church', 'privileges'], id: 'estate_nobles_levies' }
		]);
		expect(overlayEstateCatalog(catalog, composite.edits).privileges).toEqual([]);
	});

	it('removes an estate alone', () => {
		expect(deleteEstateComposite(NOBLES, [NOBLES, CLERGY]).edits).toEqual([{ kind: 'removeStatement', file: NOBLES.file, blockPath: [], key: 'estate_nobles' }]);
	});
});
