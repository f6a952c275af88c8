// How long the Diplomacy tab takes to fold 10,000 queued edits into a country's relations after one queue change:
// removals and date changes of blocks spread over 50 files, and new relations appended, over the 600 saved
// relations of a large country. Target: < 10 ms.
import { bench, describe } from 'vitest';
import type { TypedEdit } from '../src/lib/edits/typedEdit';
import { effectiveRelations, type DiplomaticRelation } from '../src/lib/gamedata/diplomacy/effectiveRelations';

const KEYS = ['alliance', 'royal_marriage', 'guarantee', 'vassal'];
const FILES = Array.from({ length: 50 }, (_, i) => `history/diplomacy/file_${i}.txt`);

const saved: DiplomaticRelation[] = [];
for (const file of FILES) {
	for (const key of KEYS) {
		for (let index = 0; index < 3; index++) {
			saved.push({
				relation_type: key === 'vassal' ? 'dependency' : key,
				subject_type: key === 'vassal' ? key : null,
				first: index % 3 === 0 ? 'SWE' : `T${index}`,
				second: index % 3 === 0 ? `P${index}` : 'SWE',
				start_date: '1400.1.1',
				end_date: null,
				active_at_start: true,
				file,
				block_key: key,
				block_index: index,
				raw_extra: [],
				edit_block_index: index
			});
		}
	}
}

const edits: TypedEdit[] = [];
for (let i = 0; edits.length < 10_000; i++) {
	const file = FILES[i % FILES.length];
	const key = KEYS[(i >> 3) % KEYS.length];
	const n = (i * 7) % 3;
	if (i % 4 === 0) edits.push({ kind: 'removeStatement', file, blockPath: [], key: `${key}#${n}`, value: null });
	else if (i % 4 === 1) edits.push({ kind: 'setScalar', file, path: [`${key}#${n}`, 'end_date'], value: '1500.1.1', quoted: false });
	else if (i % 4 === 2) edits.push({ kind: 'insertStatement', file, blockPath: [`${key}#${n}`], statement: 'start_date = 1410.1.1' });
	else edits.push({ kind: 'appendText', file: 'history/diplomacy/zz_rktoolkit_diplomacy.txt', text: `alliance = { first = SWE second = N${i} start_date = 1444.11.11 end_date = 9999.1.1 }` });
}

describe('effectiveRelations, 10,000 queued edits', () => {
	bench('one queue change', () => {
		effectiveRelations(saved, edits, 'SWE');
	});
});
