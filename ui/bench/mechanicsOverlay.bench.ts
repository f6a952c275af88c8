// What one queue change costs the mechanics view over 1,800 objects (the event modifiers of a large mod) with
// 200 pending edits: the overlay of creations and removals, the pending names and colours, and the rows a search shows.
import { bench, describe } from 'vitest';
import { EditQueue } from '../src/lib/edits/EditQueue';
import { DISASTERS, mechanicObject } from '../src/lib/mechanics/mechanicRecords.fixture';
import { pendingEdits } from '../src/lib/mechanics/currentValues';
import { filterObjectRows, objectRows } from '../src/lib/mechanics/objectRows';
import { overlayPendingMechanics } from '../src/lib/mechanics/pendingOverlay';
import type { MechanicsList } from '../src/lib/mechanics/types';

const FILES = 30;
const list: MechanicsList = {
	meta: DISASTERS,
	objects: Array.from({ length: 1800 }, (_, i) =>
		mechanicObject(DISASTERS, `object_${i}`, `common/disasters/${String(i % FILES).padStart(2, '0')}_disasters.txt`, {
			name: `Object number ${i}`,
			origin: i % 4 === 0 ? 'mod' : 'base'
		})
	)
};

// 200 edits as a session leaves them: new objects, renames, field changes and deletions in turn.
const queue = new EditQueue();
for (let i = 0; i < 200; i++) {
	const key = `object_${i * 7}`;
	switch (i % 4) {
		case 0:
			queue.push({ label: 'create', edits: [{ kind: 'appendText', file: DISASTERS.projectFile, text: `\nnew_${i} = {\n\tpotential = { always = yes }\n\ton_start = my_events.${i}\n}\n` }] });
			break;
		case 1:
			queue.push({ label: 'rename', edits: [{ kind: 'locOverride', key, value: `Renamed ${i}` }] });
			break;
		case 2:
			queue.push({ label: 'edit', edits: [{ kind: 'setScalar', file: list.objects[i * 7].file, path: [key, 'on_start'], value: `ev.${i}`, quoted: true }] });
			break;
		default:
			queue.push({ label: 'delete', edits: [{ kind: 'removeStatement', file: DISASTERS.projectFile, blockPath: [], key: `new_${i - 3}` }] });
	}
}

describe('mechanics list, 1,800 objects and 200 pending edits', () => {
	bench('one queue change: overlay, pending names and colours, and the rows shown', () => {
		const edits = queue.serialize();
		const shown = overlayPendingMechanics(list, edits);
		filterObjectRows(objectRows(shown.objects, pendingEdits(edits), true), 'renamed', false);
	});
	let next = 0;
	const KEYSTROKES = ['o', 'ob', 'obj', 'object_1', 'object_17', 'renamed', 'new_', 'zzz', ''];
	const rows = objectRows(overlayPendingMechanics(list, queue.serialize()).objects, pendingEdits(queue.serialize()), true);
	bench('one search keystroke', () => {
		filterObjectRows(rows, KEYSTROKES[next++ % KEYSTROKES.length], false);
	});
});
