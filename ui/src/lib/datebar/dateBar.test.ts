// Tests of the date bar's state against a fake editor: loading, selecting, widening the range, adding a
// start date and what a save reloads.
import { describe, expect, it } from 'vitest';
import { EditQueue, type EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { DateBarState, type CalendarLoc } from './dateBar.svelte';
import type { BookmarkInfo, DefinesDates } from './dateBarValues';
import type { BookmarkScaffold } from './startDateComposites';

/** An answer, a rejection (an Error's message is the rejection text) or a function of the arguments. */
type Answer = unknown | Error | ((args: Record<string, unknown>) => unknown);

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const RANGE: DefinesDates = { startDate: '1444.11.11', endDate: '1821.1.2' };

function bookmark(name: string, date: string, isDefault = false): BookmarkInfo {
	return {
		file: `common/bookmarks/${name}.txt`,
		nameKey: `BM_${name}`,
		name,
		descKey: `BM_${name}_DESC`,
		desc: '',
		date,
		isDefault,
		center: null,
		countries: [],
		extras: []
	};
}

const LOADED: Record<string, Answer> = {
	get_bookmarks: [bookmark('Rise', '1444.11.11', true), bookmark('Early', '1400.1.1'), bookmark('Late', '1600.3.5')],
	get_calendar_loc: { months: MONTHS, worldYear: 'The world $YEAR$ AD' } satisfies CalendarLoc,
	get_defines_dates: RANGE,
	get_selected_date: null,
	set_selected_date: null
};

function makeBar(answers: Record<string, Answer> = LOADED, renderAt: (date: string) => Promise<void> = async () => {}) {
	const calls: [string, Record<string, unknown> | undefined][] = [];
	const rendered: string[] = [];
	let forgotten = 0;
	const saved: EditComposite[] = [];
	const queue = new EditQueue();
	const bar = new DateBarState({
		invoke: async <T,>(command: string, args?: Record<string, unknown>): Promise<T> => {
			calls.push([command, args]);
			if (!(command in answers)) throw `Command ${command} not found`;
			const answer = answers[command];
			if (answer instanceof Error) throw answer.message;
			return (typeof answer === 'function' ? answer(args ?? {}) : answer) as T;
		},
		installPath: '/game',
		modPath: () => '/mods/m',
		queue,
		saved: () => saved,
		renderAt: (date) => {
			rendered.push(date);
			return renderAt(date);
		},
		forgetProvinceStates: () => void forgotten++
	});
	return { bar, queue, calls, rendered, saved, forgotten: () => forgotten };
}

async function loadedBar(answers: Record<string, Answer> = LOADED) {
	const made = makeBar(answers);
	await made.bar.load();
	made.calls.length = 0;
	return made;
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('loading', () => {
	it('takes the three answers, starts at the earliest default bookmark and asks for the stored date', async () => {
		const { bar, calls } = makeBar();
		expect(bar.dateLabel).toBe('…');
		await bar.load();
		expect(calls).toEqual([
			['get_bookmarks', { installPath: '/game', modPath: '/mods/m' }],
			['get_calendar_loc', { installPath: '/game', modPath: '/mods/m' }],
			['get_defines_dates', { installPath: '/game', modPath: '/mods/m' }],
			['get_selected_date', { modPath: '/mods/m' }]
		]);
		expect(bar.startDate).toBe('1444.11.11');
		expect(bar.selectedDate).toBe('1444.11.11');
		expect(bar.dateLabel).toBe('11 Nov 1444 AD');
		expect(bar.range).toEqual(RANGE);
		expect(bar.bookmarks.map((b) => b.name)).toEqual(['Early', 'Rise', 'Late']);
	});

	it('shows a stored date that is no bookmark as it is', async () => {
		const { bar } = await loadedBar({ ...LOADED, get_selected_date: '1500.2.3' });
		expect(bar.selectedDate).toBe('1500.2.3');
		expect(bar.formDate).toBe('1500.2.3');
		expect(bar.atStartDate).toBe(false);
	});

	it.each([
		{ failing: 'get_bookmarks', start: '1444.11.11' },
		{ failing: 'get_defines_dates', start: '1444.11.11' },
		{ failing: 'get_selected_date', start: '1600.3.5' }
	])('a failed $failing starts at $start', async ({ failing, start }) => {
		const answers: Record<string, Answer> = { ...LOADED, get_bookmarks: [bookmark('Late', '1600.3.5', true)] };
		delete answers[failing];
		const { bar } = await loadedBar(answers);
		expect([bar.startDate, bar.selectedDate]).toEqual([start, start]);
	});

	it('a failed load starts at 1444.11.11 with month numbers and no range', async () => {
		const { bar } = await loadedBar({ get_calendar_loc: LOADED.get_calendar_loc, get_defines_dates: RANGE });
		expect(bar.startDate).toBe('1444.11.11');
		expect(bar.dateLabel).toBe('11 11 1444');
		expect(bar.bookmarks).toEqual([]);
		expect(bar.range).toBeNull();
		expect(bar.editorRange).toEqual({ startDate: '1444.11.11', endDate: '1821.1.2' });
	});
});

describe('dates the game does not read', () => {
	// "1492.10" is the form found in a real bookmark file: two parts, which the core refuses.
	const WITH_UNREADABLE: Record<string, Answer> = {
		...LOADED,
		get_bookmarks: [bookmark('Discovery', '1492.10', true), bookmark('Ancient', '1.1'), ...(LOADED.get_bookmarks as BookmarkInfo[])]
	};

	it('a bookmark whose date does not read is listed last, is never the start date and is not counted as out of range', async () => {
		const { bar } = await loadedBar({ ...WITH_UNREADABLE, get_defines_dates: { startDate: '1444.11.11', endDate: '1500.1.1' } });
		expect(bar.startDate).toBe('1444.11.11');
		expect(bar.bookmarks.map((b) => b.name)).toEqual(['Early', 'Rise', 'Late', 'Ancient', 'Discovery']);
		expect(bar.rangeWarning).toBe("2 bookmarks fall outside the playable range (1444.11.11 – 1500.1.1) and won't load in game.");
	});

	it('such a date cannot be selected nor used to widen the range', async () => {
		const { bar, calls, rendered, queue } = await loadedBar(WITH_UNREADABLE);
		bar.menuOpen = true;
		await bar.selectDate('1492.10');
		expect(bar.menuOpen).toBe(false);
		expect(bar.selectedDate).toBe('1444.11.11');
		expect(calls).toEqual([]);
		expect(rendered).toEqual([]);
		bar.extendRange('1.1');
		expect(queue.composites).toEqual([]);
	});

	it('a stored date that does not read falls back to the start date with a note, and is no longer stored', async () => {
		const { bar, calls } = makeBar({ ...LOADED, get_selected_date: '1492.10' });
		await bar.load();
		expect(bar.selectedDate).toBe('1444.11.11');
		expect(bar.formDate).toBe('1444.11.11');
		expect(bar.atStartDate).toBe(true);
		expect(bar.storedDateNote).toBe(
			'The stored date “1492.10” is not a date the game reads; showing the start date, 11 Nov 1444 AD.'
		);
		expect(calls).toContainEqual(['set_selected_date', { modPath: '/mods/m', date: null }]);
		await bar.selectDate('1600.3.5');
		expect(bar.storedDateNote).toBeNull();
	});

	it.each([
		{ stored: '1500.2.3', selected: '1500.2.3' },
		{ stored: ' 1500.02.3 ', selected: ' 1500.02.3 ' },
		{ stored: null, selected: '1444.11.11' }
	])('a stored $stored reads: no note', async ({ stored, selected }) => {
		const { bar, calls } = makeBar({ ...LOADED, get_selected_date: stored });
		await bar.load();
		expect(bar.selectedDate).toBe(selected);
		expect(bar.storedDateNote).toBeNull();
		expect(calls.map(([command]) => command)).not.toContain('set_selected_date');
	});

	it('the note can be dismissed and is gone after picking the date already shown', async () => {
		const { bar } = await loadedBar({ ...LOADED, get_selected_date: '1444.11' });
		expect(bar.storedDateNote).not.toBeNull();
		bar.dismissStoredDateNote();
		expect(bar.storedDateNote).toBeNull();
		const again = await loadedBar({ ...LOADED, get_selected_date: '1444.11' });
		await again.bar.selectDate('1444.11.11');
		expect(again.bar.storedDateNote).toBeNull();
	});
});

describe('calendar from pending edits', () => {
	it('a pending "March" relabels at once and an undo restores the loaded name', async () => {
		const { bar, queue } = await loadedBar({ ...LOADED, get_selected_date: '1450.3.1' });
		const before = bar.calendar;
		expect(bar.dateLabel).toBe('1 Mar 1450 AD');
		queue.push({ label: 'Rename month "March"', edits: [{ kind: 'locOverride', key: 'March', value: 'Martius' }] });
		expect(bar.dateLabel).toBe('1 Martius 1450 AD');
		queue.undo();
		expect(bar.dateLabel).toBe('1 Mar 1450 AD');
		expect(bar.calendar.months).toEqual(before.months);
	});

	it('a pending year label changes the era', async () => {
		const { bar, queue } = await loadedBar();
		queue.push({ label: 'y', edits: [{ kind: 'locOverride', key: 'WORLD_YEAR', value: '$YEAR$ AUC' }] });
		expect(bar.calendar.era).toBe('AUC');
		expect(bar.worldYear).toBe('$YEAR$ AUC');
	});
});

describe('selecting a date', () => {
	it('stores it without waiting, forgets the province states and renders at it', async () => {
		let finish!: () => void;
		const { bar, calls, rendered, forgotten } = makeBar(LOADED, () => new Promise<void>((resolve) => (finish = resolve)));
		await bar.load();
		calls.length = 0;
		bar.menuOpen = true;
		bar.formOpen = true;
		const done = bar.selectDate('1600.3.5');
		expect([bar.menuOpen, bar.formOpen]).toEqual([false, false]);
		expect(bar.selectedDate).toBe('1600.3.5');
		expect(calls).toEqual([['set_selected_date', { modPath: '/mods/m', date: '1600.3.5' }]]);
		expect(forgotten()).toBe(1);
		expect(rendered).toEqual(['1600.3.5']);
		expect(bar.rederiving).toBe(true);
		finish();
		await done;
		expect(bar.rederiving).toBe(false);
	});

	it('the already selected date closes the menu and does nothing else', async () => {
		const { bar, calls, rendered, forgotten } = await loadedBar();
		bar.menuOpen = true;
		await bar.selectDate('1444.11.11');
		expect(bar.menuOpen).toBe(false);
		expect(calls).toEqual([]);
		expect(rendered).toEqual([]);
		expect(forgotten()).toBe(0);
	});

	it('a failed store and a failed render keep the new date', async () => {
		const made = makeBar({ ...LOADED, set_selected_date: new Error('disk full') }, () =>
			Promise.reject('Render failed')
		);
		await made.bar.load();
		await made.bar.selectDate('1400.1.1');
		await settle();
		expect(made.bar.selectedDate).toBe('1400.1.1');
		expect(made.bar.rederiving).toBe(false);
	});
});

describe('extending the range', () => {
	it('an early bookmark is warned about until its bound is extended', async () => {
		const { bar, queue } = await loadedBar();
		expect(bar.rangeWarning).toBe(
			"1 bookmark fall outside the playable range (1444.11.11 – 1821.1.2) and won't load in game."
		);
		bar.extendRange('1400.1.1');
		expect(queue.composites).toEqual([
			{
				label: 'Extend playable start to 1400.1.1',
				edits: [{ kind: 'setDefine', key: 'START_DATE', value: '1400.1.1' }],
				coalesceKey: 'define:START_DATE'
			}
		]);
		expect(bar.rangeWarning).toBeNull();
		queue.undo();
		expect(bar.rangeWarning).not.toBeNull();
	});

	it('twice on one bound is one undo step with the earlier date', async () => {
		const { bar, queue } = await loadedBar({
			...LOADED,
			get_bookmarks: [bookmark('Early', '1400.1.1'), bookmark('Earlier', '1300.1.1')]
		});
		bar.extendRange('1400.1.1');
		bar.extendRange('1300.1.1');
		expect(queue.composites).toHaveLength(1);
		expect(queue.serialize()).toEqual([{ kind: 'setDefine', key: 'START_DATE', value: '1300.1.1' }]);
		expect(bar.range).toEqual({ startDate: '1300.1.1', endDate: '1821.1.2' });
	});

	it('after the end it extends the end; in range it pushes nothing', async () => {
		const { bar, queue } = await loadedBar();
		bar.extendRange('1600.3.5');
		expect(queue.composites).toEqual([]);
		bar.extendRange('1900.1.1');
		expect(queue.composites.map((c) => c.label)).toEqual(['Extend playable end to 1900.1.1']);
		expect(bar.range?.endDate).toBe('1900.1.1');
	});
});

describe('adding a start date', () => {
	const scaffold = (outOfRange: boolean): BookmarkScaffold => ({
		file: 'common/bookmarks/my_campaign.txt',
		text: 'bookmark = {}\n',
		nameKey: 'MY_CAMPAIGN',
		descKey: 'MY_CAMPAIGN_DESC',
		outOfRange,
		rangeStart: '1444.11.11',
		rangeEnd: '1821.1.2'
	});

	it.each([{ name: '' }, { name: '   ' }])('a blank name "$name" asks for one and queues nothing', async ({ name }) => {
		const { bar, queue, calls } = await loadedBar({ ...LOADED, scaffold_bookmark: scaffold(false) });
		bar.formName = name;
		await bar.addStartDate();
		expect(bar.formError).toBe('Enter a name for this start date.');
		expect(queue.composites).toEqual([]);
		expect(calls).toEqual([]);
	});

	it('a failed scaffold shows its message in the form and queues nothing', async () => {
		const { bar, queue } = await loadedBar();
		bar.openNewStartDate();
		bar.formName = 'My Campaign';
		await bar.addStartDate();
		expect(bar.formError).toBe('Command scaffold_bookmark not found');
		expect(bar.formOpen).toBe(true);
		expect(queue.composites).toEqual([]);
	});

	it('out of range it queues the bookmark with the bound, widens the range and selects the date', async () => {
		const { bar, queue, calls } = await loadedBar({ ...LOADED, scaffold_bookmark: scaffold(true) });
		bar.openNewStartDate();
		bar.formName = '  My Campaign ';
		bar.formDate = '1400.6.1';
		await bar.addStartDate();
		expect(calls[0]).toEqual([
			'scaffold_bookmark',
			{ installPath: '/game', modPath: '/mods/m', key: 'My Campaign', date: '1400.6.1' }
		]);
		expect(queue.composites).toEqual([
			{
				label: 'Add start date "My Campaign"',
				edits: [
					{ kind: 'createFile', file: 'common/bookmarks/my_campaign.txt', text: 'bookmark = {}\n' },
					{ kind: 'locOverride', key: 'MY_CAMPAIGN', value: 'My Campaign' },
					{ kind: 'locOverride', key: 'MY_CAMPAIGN_DESC', value: 'Start date added with RK Diverar (1400.6.1).' },
					{ kind: 'setDefine', key: 'START_DATE', value: '1400.6.1' }
				]
			}
		]);
		expect(bar.range).toEqual({ startDate: '1400.6.1', endDate: '1821.1.2' });
		expect(bar.bookmarks.map((b) => b.name)).toEqual(['Early', 'My Campaign', 'Rise', 'Late']);
		expect([bar.selectedDate, bar.formName, bar.formOpen, bar.menuOpen]).toEqual(['1400.6.1', '', false, false]);
	});

	it('an undo removes the added row and its widening, a redo and a save keep them', async () => {
		const { bar, queue, saved } = await loadedBar({ ...LOADED, scaffold_bookmark: scaffold(true) });
		bar.formName = 'My Campaign';
		bar.formDate = '1900.1.1';
		await bar.addStartDate();
		const added = queue.composites[0];
		expect(bar.range?.endDate).toBe('1900.1.1');
		queue.undo();
		expect(bar.bookmarks.map((b) => b.name)).toEqual(['Early', 'Rise', 'Late']);
		expect(bar.range?.endDate).toBe('1821.1.2');
		queue.redo();
		expect(bar.bookmarks.map((b) => b.name)).toContain('My Campaign');
		saved.push(added);
		queue.clear();
		expect(bar.bookmarks.map((b) => b.name)).toContain('My Campaign');
	});
});

describe('after a save', () => {
	const month: TypedEdit = { kind: 'locOverride', key: 'May', value: 'Maius' };
	const year: TypedEdit = { kind: 'locOverride', key: 'WORLD_YEAR', value: '$YEAR$ AUC' };
	const otherLoc: TypedEdit = { kind: 'locOverride', key: 'BM_Rise', value: 'x' };
	const start: TypedEdit = { kind: 'setDefine', key: 'START_DATE', value: '1400.1.1' };
	const otherDefine: TypedEdit = { kind: 'setDefine', key: 'START_DATE', value: '1', namespace: 'NOther' };

	it.each([
		{ name: 'a month name', edits: [month], reloaded: ['get_calendar_loc'] },
		{ name: 'the year label', edits: [year], reloaded: ['get_calendar_loc'] },
		{ name: 'another loc key', edits: [otherLoc], reloaded: [] },
		{ name: 'a range bound', edits: [start], reloaded: ['get_defines_dates'] },
		{ name: 'a define of another namespace', edits: [otherDefine], reloaded: [] },
		{ name: 'both', edits: [otherLoc, start, month], reloaded: ['get_calendar_loc', 'get_defines_dates'] }
	])('saving $name reloads $reloaded from the saved folder', async ({ edits, reloaded }) => {
		const { bar, calls } = await loadedBar();
		await bar.afterSave(edits, '/mods/new');
		expect(calls.map(([command]) => command)).toEqual(reloaded);
		for (const [, args] of calls) expect(args).toEqual({ installPath: '/game', modPath: '/mods/new' });
	});

	it('the reloaded names and range replace the loaded ones; a failed reload keeps them', async () => {
		const answers: Record<string, Answer> = { ...LOADED, get_selected_date: '1450.5.1' };
		const { bar } = await loadedBar(answers);
		answers.get_calendar_loc = { months: MONTHS.map((name) => (name === 'May' ? 'Maius' : name)), worldYear: null };
		answers.get_defines_dates = { startDate: '1400.1.1', endDate: '1821.1.2' };
		await bar.afterSave([month, start], '/mods/m');
		expect(bar.dateLabel).toBe('1 Maius 1450');
		expect(bar.range?.startDate).toBe('1400.1.1');
		answers.get_calendar_loc = new Error('File unreadable');
		answers.get_defines_dates = new Error('File unreadable');
		await bar.afterSave([month, start], '/mods/m');
		expect(bar.dateLabel).toBe('1 Maius 1450');
		expect(bar.range?.startDate).toBe('1400.1.1');
	});
});
