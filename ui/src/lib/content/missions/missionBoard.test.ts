// Tests of the mission board: its layout (slot columns, rows taken by position or the next free one, arrows and
// external requirements), the link checks and the copies that follow the pending steps through undo and redo.
import { describe, expect, it } from 'vitest';
import type { EditComposite } from '$lib/edits/EditQueue';
import { boardCopies, type BoardStep } from './boardChanges';
import { dropRow, layoutBoard, rowTop, slotColumn } from './boardLayout';
import { linkCreatesCycle, linkRefusal } from './missionLinks';
import { deleteMissionStep, linkStep, moveStep } from './missionEdits';
import { mission, series, sweden } from './missions.fixture';

const rowsOf = (board: ReturnType<typeof layoutBoard>) => board.missions.map((placed) => [placed.mission.key, placed.column, placed.row]);

describe('layoutBoard', () => {
	it.each([
		{
			name: 'two missions with position 2 in one column: the second on row 3',
			board: [series('s', [mission('a', { position: 2 }), mission('b', { position: 2 })])],
			rows: [['a', 1, 2], ['b', 1, 3]]
		},
		{
			name: 'a mission without a position comes a row after the one before it',
			board: [series('s', [mission('a', { position: 4 }), mission('b'), mission('c', { position: 1 })])],
			rows: [['a', 1, 4], ['b', 1, 5], ['c', 1, 1]]
		},
		{
			name: 'positions are rounded and kept at row 1 or below',
			board: [series('s', [mission('a', { position: 0 }), mission('b', { position: 2.6 })])],
			rows: [['a', 1, 1], ['b', 1, 3]]
		},
		{
			name: 'a second series in the column takes the rows the first left free',
			board: [series('s', [mission('a', { position: 1 }), mission('b', { position: 2 })]), series('t', [mission('c', { position: 1 })])],
			rows: [['a', 1, 1], ['b', 1, 2], ['c', 1, 3]]
		},
		{
			name: 'series in other slots start at their own row 1',
			board: [series('s', [mission('a', { position: 1 })], { slot: 3 }), series('t', [mission('c', { position: 1 })], { slot: 9 })],
			rows: [['a', 3, 1], ['c', 5, 1]]
		}
	])('$name', ({ board, rows }) => {
		expect(rowsOf(layoutBoard(board))).toEqual(rows);
	});

	it.each([
		{ slot: null, column: 1 },
		{ slot: 0, column: 1 },
		{ slot: 2.4, column: 2 },
		{ slot: 4294967295, column: 5 }
	])('slot $slot is column $column', ({ slot, column }) => {
		expect(slotColumn(slot)).toBe(column);
	});

	it('draws an arrow from each required mission, dashed between columns, and lists requirements found nowhere', () => {
		const board = layoutBoard([
			sweden(),
			series('rk_dan_missions', [mission('rk_dan_sound', { requiredMissions: ['rk_swe_trade', 'rk_far_away'] })], { slot: 2 })
		]);
		expect(board.arrows.map((arrow) => [arrow.from.mission.key, arrow.to.mission.key, arrow.dashed])).toEqual([
			['rk_swe_baltic', 'rk_swe_navy', false],
			['rk_swe_navy', 'rk_swe_trade', false],
			['rk_swe_trade', 'rk_dan_sound', true]
		]);
		expect([...board.external]).toEqual([['1:0', ['rk_far_away']]]);
		expect(board.headers.map((header) => [header.column, header.row])).toEqual([
			[1, 1],
			[2, 1]
		]);
	});
});

describe('dropRow', () => {
	const step = rowTop(2) - rowTop(1);
	it.each([
		{ name: 'two rows down', row: 3, dy: 2 * step, lands: 5 },
		{ name: 'a little past half a row up', row: 3, dy: -0.6 * step, lands: 2 },
		{ name: 'less than half a row', row: 3, dy: 0.4 * step, lands: 3 },
		{ name: 'above the first row', row: 1, dy: -step, lands: 0 }
	])('$name', ({ row, dy, lands }) => {
		expect(dropRow(row, dy)).toBe(lands);
	});
});

describe('linkCreatesCycle', () => {
	// m_b requires m_a, m_c requires m_b.
	const chain = [series('s', [mission('m_a'), mission('m_b', { requiredMissions: ['m_a'] }), mission('m_c', { requiredMissions: ['m_b'] })])];
	it.each([
		{ prereq: 'm_c', dependent: 'm_a', cycle: true },
		{ prereq: 'm_a', dependent: 'm_c', cycle: false },
		{ prereq: 'm_b', dependent: 'm_a', cycle: true },
		{ prereq: 'm_a', dependent: 'm_a', cycle: true },
		{ prereq: 'nowhere', dependent: 'm_a', cycle: false }
	])('$prereq → $dependent: $cycle', ({ prereq, dependent, cycle }) => {
		expect(linkCreatesCycle(chain, prereq, dependent)).toBe(cycle);
	});

	it('follows requirements across series and through missions sharing a key', () => {
		const board = [
			series('s', [mission('x'), mission('y', { requiredMissions: ['x'] })]),
			series('t', [mission('x', { requiredMissions: ['z'] }), mission('z')], { slot: 2 })
		];
		// y needs x, and the second x needs z: z may not require y.
		expect(linkCreatesCycle(board, 'y', 'z')).toBe(true);
	});

	it('ends on a cycle already there', () => {
		const board = [series('s', [mission('a', { requiredMissions: ['b'] }), mission('b', { requiredMissions: ['a'] }), mission('c')])];
		expect(linkCreatesCycle(board, 'a', 'c')).toBe(false);
	});

	it.each([
		{ name: 'trade → baltic is refused as a cycle', prereq: 2, dependent: 0, refusal: 'Rejected: linking "rk_swe_trade" → "rk_swe_baltic" would create a requirement cycle.' },
		{ name: 'a requirement already there', prereq: 0, dependent: 1, refusal: '"rk_swe_navy" already requires "rk_swe_baltic".' },
		{ name: 'baltic → trade is new', prereq: 0, dependent: 2, refusal: null }
	])('$name', ({ prereq, dependent, refusal }) => {
		const board = [sweden()];
		expect(linkRefusal(board, board[0].missions[prereq], board[0].missions[dependent])).toBe(refusal);
	});
});

describe('boardCopies', () => {
	const composite = (label: string): EditComposite => ({ label, edits: [] });
	const withComposite = (step: BoardStep, label: string): BoardStep => ({ ...step, composite: composite(label) });

	it('shows the pending steps, in queue order, and drops the undone ones', () => {
		const [swe] = [sweden()];
		const link = linkStep({ series: swe, index: 0, mission: swe.missions[0] }, 'rk_swe_trade');
		const move = moveStep({ series: swe, index: 2, mission: swe.missions[2] }, 7, 3)!;
		const steps = [link, move];
		expect(boardCopies([swe], steps, [link.composite, move.composite])[0].missions.map((m) => [m.requiredMissions, m.effectivePosition])).toEqual([
			[['rk_swe_trade'], 1],
			[['rk_swe_baltic'], 2],
			[['rk_swe_navy'], 7]
		]);
		// Undone: only the move is pending.
		expect(boardCopies([swe], steps, [move.composite])[0].missions[0].requiredMissions).toEqual([]);
		// The record shown is never changed.
		expect(swe.missions[0].requiredMissions).toEqual([]);
	});

	it('a second removal of a repeated key after the first hits the mission chosen', () => {
		const twice = series('s', [mission('m_a', { position: 1 }), mission('m_b'), mission('M_A', { position: 5, requiredMissions: ['m_b'] })]);
		expect(twice.missions.map((m) => m.path)).toEqual([['s', 'm_a'], ['s', 'm_b'], ['s', 'M_A#1']]);
		const first = withComposite(deleteMissionStep({ series: twice, index: 0, mission: twice.missions[0] }, 'm_a', [twice]), 'first');
		const [afterFirst] = boardCopies([twice], [first], [first.composite]);
		// The later M_A is now the first of its key: its element and paths lose the number.
		expect(afterFirst.missions.map((m) => [m.key, m.path.at(-1), m.ordinal, m.effectivePosition])).toEqual([
			['m_b', 'm_b', 1, 1],
			['M_A', 'M_A', 2, 5]
		]);
		expect(afterFirst.missions[1].requiredPath).toEqual(['s', 'M_A', 'required_missions']);
	});

	it('a deleted mission\'s dependents on the board lose the requirement', () => {
		const swe = sweden();
		const dan = series('rk_dan_missions', [mission('rk_dan_sound', { requiredMissions: ['rk_swe_baltic'], hasRequiredBlock: true })], { slot: 2 });
		const step = deleteMissionStep({ series: swe, index: 0, mission: swe.missions[0] }, 'rk_swe_baltic', [swe, dan]);
		expect(step.composite.edits).toEqual([
			{ kind: 'removeStatement', file: swe.file, blockPath: ['rk_swe_missions'], key: 'rk_swe_baltic', value: null },
			{ kind: 'removeId', file: swe.file, listPath: ['rk_swe_missions', 'rk_swe_navy', 'required_missions'], id: 'rk_swe_baltic' },
			{ kind: 'removeId', file: dan.file, listPath: ['rk_dan_missions', 'rk_dan_sound', 'required_missions'], id: 'rk_swe_baltic' }
		]);
		const [sweAfter, danAfter] = boardCopies([swe, dan], [step], [step.composite]);
		expect(sweAfter.missions.map((m) => [m.key, m.requiredMissions])).toEqual([
			['rk_swe_navy', []],
			['rk_swe_trade', ['rk_swe_navy']]
		]);
		expect(danAfter.missions[0].requiredMissions).toEqual([]);
	});
});
