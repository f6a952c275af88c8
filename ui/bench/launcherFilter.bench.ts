// How long one keystroke of the launcher's province search takes over a 5,000-province list.
import { bench, describe } from 'vitest';
import type { EntityItem } from '../src/lib/workspace/entitySearchProviders';
import { matchEntities, searchableEntities } from '../src/lib/workspace/launcherSearch';
import { provinceView } from '../src/lib/workspace/viewRef';

const SYLLABLES = ['ka', 'ron', 'sel', 'vi', 'dor', 'mar', 'tu', 'len', 'gra', 'os'];

function provinceName(id: number): string {
	let name = '';
	for (let n = id * 7919, i = 0; i < 3; i++, n = Math.floor(n / SYLLABLES.length)) name += SYLLABLES[n % SYLLABLES.length];
	return name[0].toUpperCase() + name.slice(1);
}

const provinces: EntityItem[] = Array.from({ length: 5000 }, (_, i) => ({
	id: String(i + 1),
	label: provinceName(i + 1),
	hint: `#${i + 1}`,
	view: provinceView(i + 1)
}));
const prepared = searchableEntities(provinces);
// What a user types, one keystroke at a time.
const KEYSTROKES = ['k', 'ka', 'kar', 'karo', 'karon', '1', '12', '123', '#4', 'zzz'];

describe('launcher province filter, 5,000 items', () => {
	let next = 0;
	bench('one keystroke', () => {
		matchEntities(prepared, KEYSTROKES[next++ % KEYSTROKES.length]);
	});
	bench('an empty query (400 rows and the rest count)', () => {
		matchEntities(prepared, '');
	});
	bench('preparing the list once on arrival', () => {
		searchableEntities(provinces);
	});
});
