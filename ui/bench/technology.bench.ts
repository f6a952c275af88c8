// What one queue change costs the Technology view over a 200-level table (as large total conversions have)
// with 100 pending edits: the levels left by the deletions and the modifier rows of every level. Target:
// under 10 ms per queue change.
import { bench, describe } from 'vitest';
import { EditQueue } from '../src/lib/edits/EditQueue';
import { pendingEdits } from '../src/lib/mechanics/currentValues';
import { level, MIL_FILE, modifier, table } from '../src/lib/mechanics/technology/techRecords.fixture';
import { overlayLevelModifiers, visibleLevels } from '../src/lib/mechanics/technology/techUnitEdits';

const MODIFIERS = ['land_morale', 'discipline', 'infantry_power', 'cavalry_power', 'military_tactics'];

const mil = table(
	'mil',
	MIL_FILE,
	Array.from({ length: 200 }, (_, i) =>
		level(MIL_FILE, i, { year: String(1400 + i), modifiers: MODIFIERS.slice(0, 1 + (i % MODIFIERS.length)).map((key) => modifier(key, '0.1')) })
	)
);

// 100 edits as a session leaves them: years and values typed, modifiers added and removed, names, one deletion.
const queue = new EditQueue();
for (let i = 0; i < 100; i++) {
	const segment = `technology#${(i * 7) % 200}`;
	switch (i % 5) {
		case 0:
			queue.push({ label: 'year', edits: [{ kind: 'setScalar', file: MIL_FILE, path: [segment, 'year'], value: String(1500 + i) }] });
			break;
		case 1:
			queue.push({ label: 'value', edits: [{ kind: 'setScalar', file: MIL_FILE, path: [segment, 'land_morale'], value: '0.2' }] });
			break;
		case 2:
			queue.push({ label: 'add', edits: [{ kind: 'insertStatement', file: MIL_FILE, blockPath: [segment], statement: `siege_ability = 0.${i}` }] });
			break;
		case 3:
			queue.push({ label: 'remove', edits: [{ kind: 'removeStatement', file: MIL_FILE, blockPath: [segment], key: 'discipline' }] });
			break;
		default:
			queue.push({ label: 'name', edits: [{ kind: 'locOverride', key: `mil_tech_cs_${i}_name`, value: `Level ${i}` }] });
	}
}
queue.push({ label: 'delete', edits: [{ kind: 'removeStatement', file: MIL_FILE, blockPath: [], key: 'technology#150' }] });

describe('technology table, 200 levels and 100 pending edits', () => {
	bench('one queue change: the visible levels and every level modifier rows', () => {
		const pending = pendingEdits(queue.serialize());
		for (const shown of visibleLevels(pending, mil.levels)) overlayLevelModifiers(pending, shown);
	});
});
