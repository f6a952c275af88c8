import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import { effectiveRelations, parsePendingRelations, type DiplomaticRelation } from './effectiveRelations';
import { addRelationStep, deleteRelationStep, relationDateStep } from './relationEdits';
import { inactiveBadge, relationDraftWarnings } from './relationGroups';

const FILE = 'history/diplomacy/a.txt';
const START = '1444.11.11';

function saved(block_key: string, block_index: number, first: string, second: string, extra: Partial<DiplomaticRelation> = {}): DiplomaticRelation {
	return {
		relation_type: block_key,
		subject_type: null,
		first,
		second,
		start_date: '1400.1.1',
		end_date: null,
		active_at_start: true,
		file: FILE,
		block_key,
		block_index,
		raw_extra: [],
		edit_block_index: block_index,
		...extra
	};
}

// Five alliances of SWE in one file, as `get_diplomacy` numbers them.
const ALLIANCES = [0, 1, 2, 3, 4].map((index) => saved('alliance', index, 'SWE', `P${index}`));
const partners = (relations: DiplomaticRelation[]) => relations.map((relation) => relation.second);

describe('effectiveRelations', () => {
	it('renumbers a removal over the removals of the same file and key queued before it', () => {
		const queue = new EditQueue();
		queue.push(deleteRelationStep(ALLIANCES[1], queue.serialize()));
		queue.push(deleteRelationStep(ALLIANCES[3], queue.serialize()));
		expect(queue.serialize().map((edit) => (edit.kind === 'removeStatement' ? edit.key : ''))).toEqual(['alliance#1', 'alliance#2']);
		expect(partners(effectiveRelations(ALLIANCES, queue.serialize(), 'SWE', START))).toEqual(['P0', 'P2', 'P4']);
	});

	it.each([
		['a lower block removed first', [0], 'alliance#1'],
		['a higher block removed first', [4], 'alliance#2'],
		['two lower blocks removed first', [0, 1], 'alliance#0'],
		['another file', [], 'alliance#2']
	])('re-dates the block it was made for after %s', (_, removedFirst, key) => {
		const queue = new EditQueue();
		for (const index of removedFirst) queue.push(deleteRelationStep(ALLIANCES[index], queue.serialize()));
		const step = relationDateStep(ALLIANCES[2], 'start_date', '1450.1.1', queue.serialize());
		expect(step?.edits[0]).toMatchObject({ kind: 'setScalar', path: [key, 'start_date'], value: '1450.1.1' });
		queue.push(step!);
		const shown = effectiveRelations(ALLIANCES, queue.serialize(), 'SWE', START);
		expect(shown.find((relation) => relation.second === 'P2')?.start_date).toBe('1450.1.1');
		expect(shown.filter((relation) => relation.start_date === '1450.1.1')).toHaveLength(1);
	});

	it('counts blocks of a key whatever their case, and leaves other keys alone', () => {
		const relations = [saved('alliance', 0, 'SWE', 'A'), saved('Alliance', 1, 'SWE', 'B'), saved('guarantee', 0, 'SWE', 'C')];
		const queue = new EditQueue();
		queue.push(deleteRelationStep(relations[0], queue.serialize()));
		const second = deleteRelationStep(relations[1], queue.serialize());
		expect(second.edits[0]).toMatchObject({ key: 'Alliance#0' });
		queue.push(second);
		expect(partners(effectiveRelations(relations, queue.serialize(), 'SWE', START))).toEqual(['C']);
	});

	it('addresses a block by its place among all blocks of its key, a block of another case included', () => {
		// The file: "Alliance = { }", then alliances with A and B; the save counts the first block for "alliance".
		const relations = [saved('alliance', 0, 'SWE', 'A', { edit_block_index: 1 }), saved('alliance', 1, 'SWE', 'B', { edit_block_index: 2 })];
		const queue = new EditQueue();
		const redated = relationDateStep(relations[1], 'start_date', '1450.1.1', queue.serialize());
		expect(redated?.edits[0]).toMatchObject({ kind: 'setScalar', path: ['alliance#2', 'start_date'] });
		queue.push(redated!);
		queue.push(deleteRelationStep(relations[0], queue.serialize()));
		expect(queue.serialize()[1]).toMatchObject({ kind: 'removeStatement', key: 'alliance#1' });
		expect(effectiveRelations(relations, queue.serialize(), 'SWE', START).map((r) => `${r.second}:${r.start_date}`)).toEqual(['B:1450.1.1']);
		queue.push(deleteRelationStep(relations[1], queue.serialize()));
		expect(queue.serialize()[2]).toMatchObject({ kind: 'removeStatement', key: 'alliance#1' });
		expect(effectiveRelations(relations, queue.serialize(), 'SWE', START)).toEqual([]);
	});

	it('keeps every edit on its block through undo and redo', () => {
		const queue = new EditQueue();
		queue.push(deleteRelationStep(ALLIANCES[0], queue.serialize()));
		queue.push(deleteRelationStep(ALLIANCES[2], queue.serialize()));
		queue.push(relationDateStep(ALLIANCES[4], 'end_date', '1500.1.1', queue.serialize())!);
		const shownNow = () => effectiveRelations(ALLIANCES, queue.serialize(), 'SWE', START).map((r) => `${r.second}:${r.end_date ?? '-'}`);
		expect(shownNow()).toEqual(['P1:-', 'P3:-', 'P4:1500.1.1']);
		queue.undo();
		expect(shownNow()).toEqual(['P1:-', 'P3:-', 'P4:-']);
		queue.undo();
		expect(shownNow()).toEqual(['P1:-', 'P2:-', 'P3:-', 'P4:-']);
		queue.redo();
		queue.redo();
		expect(shownNow()).toEqual(['P1:-', 'P3:-', 'P4:1500.1.1']);
	});

	it('inserts a missing date and judges a re-dated relation at 1444.11.11', () => {
		const relation = saved('alliance', 0, 'SWE', 'NOR', { start_date: null, active_at_start: true });
		const step = relationDateStep(relation, 'start_date', '1500.1.1', []);
		expect(step).toEqual({
			label: 'Edit start date of alliance SWE-NOR',
			edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['alliance#0'], statement: 'start_date = 1500.1.1' }]
		});
		const [shown] = effectiveRelations([relation], step!.edits, 'SWE', START);
		expect(shown).toMatchObject({ start_date: '1500.1.1', active_at_start: false });
		expect(relationDateStep(relation, 'end_date', '9999.1.1', [])).not.toBeNull();
		expect(relationDateStep(saved('alliance', 0, 'SWE', 'NOR'), 'start_date', '1400.1.1', [])).toBeNull();
	});

	it('adds queued relations of the tag after the saved ones, judged at 1444.11.11', () => {
		const edits = [
			addRelationStep({ relationType: 'alliance', subjectType: null, tag: 'SWE', partner: 'NOR', start: '1444.11.11', end: '9999.1.1' }),
			addRelationStep({ relationType: 'dependency', subjectType: 'march', tag: 'DAN', partner: 'SWE', start: '1300.1.1', end: '1400.1.1' }),
			addRelationStep({ relationType: 'alliance', subjectType: null, tag: 'DAN', partner: 'NOR', start: '1444.11.11', end: '9999.1.1' })
		].flatMap((step) => step.edits);
		const shown = effectiveRelations([ALLIANCES[0]], edits, 'SWE', START);
		expect(shown.map((r) => [r.relation_type, r.subject_type, r.first, r.second, r.active_at_start, r.pending ?? false, r.block_index])).toEqual([
			['alliance', null, 'SWE', 'P0', true, false, 0],
			['alliance', null, 'SWE', 'NOR', true, true, -1],
			['dependency', 'march', 'DAN', 'SWE', false, true, -1]
		]);
	});
});

describe('a project with its own calendar', () => {
	// A game that starts at 57.1.1: its relations are judged there, not at 1444.11.11.
	it.each([
		['57.1.1', '9999.1.1', true, null],
		['1444.11.11', '9999.1.1', false, 'future'],
		['1.1.1', '50.1.1', false, 'expired']
	])('judges a queued relation from %s to %s at the start date', (start, end, active, badge) => {
		const edits = addRelationStep({ relationType: 'alliance', subjectType: null, tag: 'SWE', partner: 'NOR', start, end }).edits;
		const [shown] = effectiveRelations([], edits, 'SWE', '57.1.1');
		expect(shown.active_at_start).toBe(active);
		expect(inactiveBadge(shown, '57.1.1')).toBe(badge);
		const draft = { relationType: 'alliance', subjectType: null, partner: 'NOR', start, end };
		expect(relationDraftWarnings(draft, 'SWE', [], '57.1.1')).toEqual(active ? [] : ['⚠ This relation is not active at 57.1.1 (it will show as expired/future).']);
	});
});

describe('parsePendingRelations', () => {
	it.each([
		['vassal = { first = SWE second = NOR }', 'dependency', 'vassal'],
		['dependency = { subject_type = "tributary_state" first = SWE second = NOR }', 'dependency', 'tributary_state'],
		['guarantee = { first = SWE second = NOR }', 'guarantee', null],
		['unknown = { first = SWE second = NOR }', null, null]
	])('reads %s', (text, relationType, subjectType) => {
		const [relation] = parsePendingRelations('history/diplomacy/x.txt', text, START);
		if (relationType === null) expect(relation).toBeUndefined();
		else expect(relation).toMatchObject({ relation_type: relationType, subject_type: subjectType, first: 'SWE', second: 'NOR' });
	});

	it('counts an unreadable date as absent', () => {
		const [relation] = parsePendingRelations('history/diplomacy/x.txt', 'alliance = { first = A second = B start_date = soon end_date = 1400.1.1 }', START);
		expect(relation.active_at_start).toBe(false);
		const [open] = parsePendingRelations('history/diplomacy/x.txt', 'alliance = { first = A second = B start_date = soon }', START);
		expect(open.active_at_start).toBe(true);
	});
});
