// The empire window's overlays over a long queue: all three run again at every queue change, so together they
// should stay under 10 ms (one timeline is shown at a time) with 10,000 pending edits. Run with `npx vitest bench --run bench/empireOverlays.bench.ts`.
import { bench, describe } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import { electorsWithPending, emperorTimelineWithPending, membersWithPending, visibleAtDate } from '$lib/empires/empireOverlays';
import type { EmperorTimeline, HreElectors, HreMembers } from '$lib/empires/types';

const EDITS = 10_000;
const HRE_FILE = 'history/diplomacy/hre.txt';
const tagOf = (i: number) => `C${String(i % 100).padStart(2, '0')}`;

const queue = new EditQueue();
for (let i = 0; i < EDITS; i++) {
	const year = 1444 + (i % 300);
	switch (i % 5) {
		case 0:
			queue.push({ label: 'brush', edits: [{ kind: 'insertDatedBlock', file: `history/provinces/${i} - P${i}.txt`, date: `${year}.1.1`, statement: `${year}.1.1 = { hre = yes }` }], date: `${year}.1.1` });
			break;
		case 1:
			queue.push({ label: 'province', edits: [{ kind: 'setScalar', file: `history/provinces/${i % 2000} - P.txt`, path: ['hre'], value: 'no' }] });
			break;
		case 2:
			queue.push({ label: 'elector', edits: [{ kind: 'insertStatement', file: `history/countries/${tagOf(i)} - X.txt`, blockPath: [], statement: 'elector = yes' }] });
			break;
		case 3:
			queue.push({ label: 'succession', edits: [{ kind: 'insertDatedBlock', file: HRE_FILE, date: `${year}.2.2`, statement: `${year}.2.2 = { emperor = ${tagOf(i)} }` }], date: `${year}.2.2` });
			break;
		default:
			queue.push({ label: 'other', edits: [{ kind: 'setScalar', file: `common/ideas/${i}.txt`, path: ['x', 'y'], value: '1' }] });
	}
}

const electors: HreElectors = {
	electors: Array.from({ length: 7 }, (_, i) => ({ tag: tagOf(i), name: tagOf(i) })),
	candidates: Array.from({ length: 100 }, (_, i) => ({ tag: tagOf(i), name: tagOf(i), historyFile: `history/countries/${tagOf(i)} - X.txt` }))
};
const members: HreMembers = { provinceCount: 1000, provinceIds: Array.from({ length: 1000 }, (_, i) => i * 3), date: '1600.1.1' };
const timeline: EmperorTimeline = {
	kind: 'hre',
	emperorKey: 'emperor',
	writeFile: HRE_FILE,
	writeFileExists: true,
	entries: Array.from({ length: 60 }, (_, i) => ({
		date: `${1444 + i * 5}.1.1`,
		tag: tagOf(i),
		name: tagOf(i),
		file: HRE_FILE,
		occurrenceIndex: 0,
		postSelected: false,
		validTag: true,
		isSubject: false,
		undated: false
	})),
	date: '1600.1.1',
	current: null,
	currentName: null
};

describe(`the empire overlays over ${EDITS} pending edits`, () => {
	// The window shows one timeline at a time, beside the electors and members or on a tab of its own.
	bench('one queue change: electors, members and the timeline', () => {
		const visible = queue.serializeVisibleAt(visibleAtDate('1600.1.1'));
		electorsWithPending(electors, visible, (tag) => tag);
		membersWithPending(members, visible);
		emperorTimelineWithPending(timeline, queue.serialize(), '1600.1.1');
	});
});
