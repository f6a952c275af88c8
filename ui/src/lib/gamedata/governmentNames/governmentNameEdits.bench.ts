// What the government-names window recomputes on every change of the queue: the loaded list (some 400 schemes
// in a dozen files) overlaid with 10,000 queued edits, most of them other views' and title texts. Target:
// under 10 ms per queue change. Run: cd ui && npx vitest bench --run src/lib/gamedata/governmentNames
import { bench, describe } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { overlaySchemeEdits } from './governmentNameEdits';
import { GOVERNMENT_NAME_COLUMNS, GOVERNMENT_NAMES_PROJECT_FILE, type GovernmentNameList } from './governmentNameRecords';

const fileOf = (i: number) => `common/government_names/${String(i % 12).padStart(2, '0')}_names.txt`;

const loaded: GovernmentNameList = {
	dir: 'common/government_names',
	project_file: GOVERNMENT_NAMES_PROJECT_FILE,
	schemes: Array.from({ length: 400 }, (_, i) => ({
		key: `scheme_${i}`,
		file: fileOf(i),
		origin: 'base' as const,
		has_trigger: i % 7 !== 0,
		cells: GOVERNMENT_NAME_COLUMNS.flatMap((role) => [1, 2, 3].map((rank) => ({ role, rank, loc_key: `S${i}_${role}_${rank}`, resolved: `Title ${i}` }))),
		raw_extra: [],
		raw: `{\n\trank = {\n\t\t1 = S${i}_rank_1\n\t\t2 = S${i}_rank_2\n\t}\n\ttrigger = { tag = T${i} }\n}`
	}))
};

function queued(i: number): TypedEdit {
	const key = `scheme_${i % 400}`;
	switch (i % 8) {
		case 0:
			return { kind: 'setBlock', file: fileOf(i), path: [key], value: `\n\trank = {\n\t\t1 = X${i}_1\n\t\t2 = X${i}_2\n\t}\n\ttrigger = { tag = T${i} }\n` };
		case 1:
			return { kind: 'insertStatement', file: fileOf(i), blockPath: [key], statement: 'trigger = {\n}' };
		case 2:
			return { kind: 'removeStatement', file: fileOf(i), blockPath: [key], key: 'trigger' };
		case 3:
			return { kind: 'appendText', file: GOVERNMENT_NAMES_PROJECT_FILE, text: `new_${i} = {\n\trank = {\n\t\t1 = NEW_${i}_RANK_1\n\t}\n\ttrigger = {\n\t}\n}` };
		case 4:
			return { kind: 'setScalar', file: `history/countries/T${i} - Country.txt`, path: ['government_rank'], value: '2' };
		default:
			return { kind: 'locOverride', key: `S${i % 400}_rank_2`, value: `Typed ${i}` };
	}
}

const edits = Array.from({ length: 10_000 }, (_, i) => queued(i));

describe('government names over 10,000 queued edits', () => {
	// A change of the queue brings one new edit; the texts of the others were read at earlier changes.
	bench('one queue change', () => {
		edits[edits.length - 1] = { ...edits[edits.length - 1] };
		overlaySchemeEdits(loaded, edits);
	});
	// The window opening on a full queue: every text read (the copies that make the edits new included).
	bench('every edit new', () => {
		overlaySchemeEdits(
			loaded,
			edits.map((edit) => ({ ...edit }))
		);
	});
});
