// Tests of which series the Missions view offers a country and of the grouped "All series" list.
import { describe, expect, it } from 'vitest';
import { seriesBlockId, type SeriesEvaluation } from './missionRecords';
import { countrySeries, seriesGroups } from './missionSelection';
import { mission, series, sweden } from './missions.fixture';

const swe = sweden();
const dan = series('rk_dan_missions', [mission('rk_dan_sound')], { slot: 2 });
const other = series('rk_other', [mission('rk_far', { title: 'Far Away' })], { file: 'missions/01_other.txt' });
const created = { ...series('swe_missions', [mission('swe_missions_1')], { file: 'missions/zz_rktoolkit_missions.txt' }), pending: true, forTag: 'SWE' };
const listed = [created, swe, dan, other];

const row = (of: { key: string; file: string }, yes: string[], unknown: string[] = []): SeriesEvaluation => ({ key: of.key, file: of.file, yes, unknown, unevaluated: [] });
const answers = [row(swe, ['SWE']), row(dan, ['DAN'], ['SWE']), row(other, [], ['SWE'])];

describe('countrySeries', () => {
	it.each([
		{ name: 'what SWE receives, with its unsaved series first as listed', tag: 'SWE', added: [], keys: ['swe_missions', 'rk_swe_missions'] },
		{ name: 'a possibly received series once added, marked approximate', tag: 'SWE', added: [seriesBlockId(dan)], keys: ['swe_missions', 'rk_swe_missions', 'rk_dan_missions'] },
		{ name: 'another country gets neither the unsaved nor the approximate series', tag: 'DAN', added: [seriesBlockId(dan)], keys: ['rk_dan_missions'] },
		{ name: 'a country that receives nothing', tag: 'NOR', added: [], keys: [] }
	])('$name', ({ tag, added, keys }) => {
		const { board } = countrySeries(listed, answers, tag, new Set(added));
		expect(board.map((one) => one.key)).toEqual(keys);
		expect(board.filter((one) => one.approximate).map((one) => one.key)).toEqual(tag === 'SWE' && added.length > 0 ? ['rk_dan_missions'] : []);
	});

	it('offers the possibly received series not on the board', () => {
		expect(countrySeries(listed, answers, 'SWE', new Set()).possible.map((one) => one.key)).toEqual(['rk_dan_missions', 'rk_other']);
		expect(countrySeries(listed, answers, 'SWE', new Set([seriesBlockId(dan)])).possible.map((one) => one.key)).toEqual(['rk_other']);
	});
});

describe('seriesGroups', () => {
	it.each([
		{ query: '', groups: [['missions/zz_rktoolkit_missions.txt', ['swe_missions']], ['missions/00_rk_missions.txt', ['rk_swe_missions', 'rk_dan_missions']], ['missions/01_other.txt', ['rk_other']]] },
		{ query: ' DAN ', groups: [['missions/00_rk_missions.txt', ['rk_dan_missions']]] },
		{ query: '01_other', groups: [['missions/01_other.txt', ['rk_other']]] },
		{ query: 'far away', groups: [['missions/01_other.txt', ['rk_other']]] },
		{ query: 'nothing', groups: [] }
	])('"$query"', ({ query, groups }) => {
		expect(seriesGroups(listed, query).map((group) => [group.file, group.series.map((one) => one.key)])).toEqual(groups);
	});
});
