import { describe, expect, it } from 'vitest';
import { NO_VALUE, type ModeData } from '../modes/modeData';
import { regionData } from './colonialData.fixture';
import { adoptSavedColonial } from './savedColonial';

describe('adoptSavedColonial', () => {
	it('renames and recolours groups, adds new ones and gives a twice-listed province to the first set', () => {
		const data = {
			kind: 'categorical',
			groups: [{ key: 'colonial_south', label: 'Old', color: [200, 0, 0] }],
			values: new Uint16Array([NO_VALUE, NO_VALUE, NO_VALUE, 0, 0, 0])
		} as unknown as ModeData;
		const index = new Map([['colonial_south', 0]]);
		const fresh = regionData();
		fresh.entries[1].name = 'South';
		const repainted = adoptSavedColonial(data, index, fresh);
		expect(data.groups.map((group) => [group.key, group.label])).toEqual([
			['colonial_south', 'South'],
			['colonial_north', 'colonial_north']
		]);
		expect([...data.values]).toEqual([NO_VALUE, 1, 1, 1, 0, NO_VALUE]);
		expect([...repainted.keys()]).toEqual([1, 2, 3, 5]);
	});
});
