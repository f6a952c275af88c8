// What one queue change costs the mechanics object editor's current values over 1,800 objects in 30 files (a
// large mod's event modifiers) with 200 pending edits: every field of every object read again with the pending
// edits (names, scalars, modifier rows, own rows, script blocks), alone and after the list's pending overlay.
import { bench, describe } from 'vitest';
import { EditQueue } from '../src/lib/edits/EditQueue';
import {
	claimedKeys,
	currentBlockPresent,
	currentBlockRows,
	currentDescription,
	currentName,
	currentScalar,
	currentSelfRows,
	objectBlockPath,
	pendingEdits,
	type PendingEdits
} from '../src/lib/mechanics/currentValues';
import { DISASTERS, mechanicObject } from '../src/lib/mechanics/mechanicRecords.fixture';
import { overlayPendingMechanics } from '../src/lib/mechanics/pendingOverlay';
import type { MechanicFamily, MechanicObject, MechanicsList } from '../src/lib/mechanics/types';

const FILES = 30;
// The disasters' fields with own rows as event modifiers have them: each object has all of them to read.
const meta: MechanicFamily = { ...DISASTERS, selfModifier: true };
const fileOf = (i: number) => `common/disasters/${String(i % FILES).padStart(2, '0')}_disasters.txt`;
const list: MechanicsList = {
	meta,
	objects: Array.from({ length: 1800 }, (_, i) =>
		mechanicObject(meta, `object_${i}`, fileOf(i), {
			name: `Object number ${i}`,
			scalars: meta.scalars.map((field) => ({ ...field, present: i % 2 === 0, value: i % 2 === 0 ? `ev.${i}` : '' })),
			modifierBlocks: [{ name: 'modifier', present: true, flat: true, rows: [{ key: 'global_unrest', value: '1' }] }],
			selfRows: [
				{ key: 'land_morale', value: '0.1' },
				{ key: 'tax_income', value: '1' },
				{ key: 'tax_income', value: '2' }
			]
		})
	)
};

// 200 edits as a session of editing leaves them: field changes, insertions, rows, renames, new and deleted objects.
const queue = new EditQueue();
for (let i = 0; i < 200; i++) {
	const object = list.objects[(i * 7) % list.objects.length];
	const path = objectBlockPath(object);
	const file = object.file;
	const edit = [
		{ kind: 'setScalar', file, path: [...path, 'on_start'], value: `ev.${i}`, quoted: true },
		{ kind: 'insertStatement', file, blockPath: path, statement: `on_end = "ev.${i}"` },
		{ kind: 'setBlock', file, path: [...path, 'modifier'], value: `global_unrest = ${i}` },
		{ kind: 'setScalar', file, path: [...path, 'tax_income#1'], value: `${i}`, quoted: false },
		{ kind: 'locOverride', key: object.nameKey, value: `Renamed ${i}` },
		{ kind: 'removeStatement', file, blockPath: path, key: 'potential' },
		{ kind: 'appendText', file: meta.projectFile, text: `\nnew_${i} = {\n\tpotential = { always = yes }\n}\n` },
		{ kind: 'removeStatement', file: meta.projectFile, blockPath: [], key: `new_${i - 6}` }
	][i % 8];
	queue.push({ label: 'edit', edits: [edit as never] });
}

/** Every value the editor shows of one object. */
function readAll(pending: PendingEdits, object: MechanicObject, claimed: ReadonlySet<string>): number {
	const path = objectBlockPath(object);
	let read = currentName(pending, object).length + currentDescription(pending, object).length;
	for (const field of object.scalars) read += currentScalar(pending, object, field).length;
	for (const block of object.modifierBlocks) read += currentBlockRows(pending, object.file, path, block.name, block.rows).length;
	for (const block of object.scriptBlocks) read += currentBlockPresent(pending, object.file, path, block.name, block.present) ? 1 : 0;
	return read + currentSelfRows(pending, object, claimed).length;
}

function readList(objects: readonly MechanicObject[], edits = queue.serialize()): number {
	const pending = pendingEdits(edits);
	let read = 0;
	for (const object of objects) read += readAll(pending, object, claimedKeys(object, meta));
	return read;
}

describe('mechanics editor, 1,800 objects and 200 pending edits', () => {
	bench('one queue change: the current values of every object', () => {
		readList(list.objects);
	});
	bench('one queue change: the overlay, then the current values of every object shown', () => {
		const edits = queue.serialize();
		readList(overlayPendingMechanics(list, edits).objects, edits);
	});
});
