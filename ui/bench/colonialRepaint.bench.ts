// A colonial mode on a full-size map (5,000 provinces in 55 colonial regions, a tenth of them listed twice) with 200
// pending brush edits: after every queue change the shown data, the owner of each province and the repaint plan
// are made again.
import { bench, describe } from 'vitest';
import type { TypedEdit } from '../src/lib/edits/typedEdit';
import { applyPendingColonialEdits, colonialOwnerMap, type ColonialData } from '../src/lib/map/colonial/colonialEdits';
import { colonialRepaint } from '../src/lib/map/colonial/colonialTool';
import { NO_VALUE, type ModeData } from '../src/lib/map/modes/modeData';
import { emptyColorOverrides, planRepaint } from '../src/lib/map/modes/provinceStates';

const PROVINCES = 5000;
const SETS = 55;
const FILE = 'common/colonial_regions/00_colonial_regions.txt';

const data: ColonialData = {
	kind: 'colonial_regions',
	dir: 'common/colonial_regions',
	project_file: 'common/colonial_regions/zz_rktoolkit_colonial_regions.txt',
	has_weight_tables: true,
	entries: Array.from({ length: SETS }, (_, s) => ({
		key: `colonial_${s}`,
		name: `Colonial ${s}`,
		color: [s, 100, 200 - s],
		has_color: true,
		provinces: Array.from({ length: PROVINCES }, (_, i) => i + 1).filter((id) => id % SETS === s || (id % 10 === 0 && (id + 1) % SETS === s)),
		names: [{ index: 0, name_key: `C${s}_Name`, name: `C${s}`, has_trigger: false, raw: `{ name = C${s}_Name }` }],
		tax_income: 0,
		native_size: 1,
		native_ferocity: 2,
		native_hostileness: 3,
		trade_goods: [{ key: 'fur', weight: 5 }],
		culture: [],
		religion: [],
		raw_extra: [],
		source_file: FILE
	}))
};

const values = new Uint16Array(PROVINCES + 1).fill(NO_VALUE);
for (let id = 1; id <= PROVINCES; id++) values[id] = id % SETS;
const modeData: ModeData = {
	kind: 'categorical',
	groups: data.entries.map((entry) => ({ key: entry.key, label: entry.name, color: entry.color })),
	maxId: PROVINCES,
	valueScale: null,
	values,
	stripes: []
};
const groupIndex = new Map(modeData.groups.map((group, i) => [group.key, i]));

const edits: TypedEdit[] = Array.from({ length: 200 }, (_, i): TypedEdit => {
	const id = 1 + ((i * 37) % PROVINCES);
	return { kind: 'listMove', fromFile: FILE, fromPath: [`colonial_${id % SETS}`, 'provinces'], toFile: FILE, toPath: [`colonial_${i % SETS}`, 'provinces'], id: String(id) };
});

describe('colonial repaint', () => {
	bench('200 pending edits, then the owners and the repaint plan of 5,000 provinces (target: under 5 ms)', () => {
		const shown = applyPendingColonialEdits(data, edits);
		const [states, colors] = colonialRepaint(modeData, shown, colonialOwnerMap(shown), null);
		planRepaint({ mode: 'colonial_regions', data: modeData, groupIndex, rows: null, colors: emptyColorOverrides(), keyColors: colors }, states);
	});

	bench('colonialOwnerMap of 5,000 provinces', () => {
		colonialOwnerMap(data);
	});
});
