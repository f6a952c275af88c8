// Tests of the dynasty manager: the deletion's question, the countries it names and its one removal per holder
// block path.
import { describe, expect, it } from 'vitest';
import { affectedTags, deleteDynastiesComposite, deleteQuestion, filterDynasties, type Dynasty, type DynastyUsage } from './dynastyEdits';

const usage = (tag: string, path: string[], file = `history/countries/${tag} - x.txt`): DynastyUsage => ({
	tag,
	file,
	date: path.length > 1 ? path[0] : null,
	holder: 'monarch',
	holderName: null,
	path
});

const vasa: Dynasty = { name: 'Vasa', count: 2, usages: [usage('SWE', ['1523.6.6', 'monarch']), usage('SWE', ['1523.6.6', 'monarch'])] };
const oldenburg: Dynasty = { name: 'av Oldenburg', count: 2, usages: [usage('NOR', ['monarch']), usage('DAN', ['1448.9.28', 'heir'])] };

describe('deleting dynasties', () => {
	it('removes the dynasty once for a path used twice', () => {
		expect(deleteDynastiesComposite([vasa])).toEqual({
			label: 'Delete dynasty "Vasa"',
			edits: [{ kind: 'removeStatement', file: 'history/countries/SWE - x.txt', blockPath: ['1523.6.6', 'monarch'], key: 'dynasty', value: null }]
		});
	});

	it('names the number for several and removes each file and path', () => {
		const composite = deleteDynastiesComposite([vasa, oldenburg]);
		expect(composite?.label).toBe('Delete 2 dynasties');
		expect(composite?.edits.map((edit) => (edit.kind === 'removeStatement' ? `${edit.file}:${edit.blockPath.join('/')}` : ''))).toEqual([
			'history/countries/SWE - x.txt:1523.6.6/monarch',
			'history/countries/NOR - x.txt:monarch',
			'history/countries/DAN - x.txt:1448.9.28/heir'
		]);
		expect(deleteDynastiesComposite([])).toBeNull();
	});

	it.each([
		{ count: 1, text: 'Delete 1 dynasty?' },
		{ count: 2, text: 'Delete 2 dynasties?' }
	])('$text', ({ count, text }) => {
		expect(deleteQuestion(count)).toBe(text);
	});

	it('lists the affected tags sorted, each once', () => {
		expect(affectedTags([vasa, oldenburg])).toEqual(['DAN', 'NOR', 'SWE']);
		expect(affectedTags([])).toEqual([]);
	});

	it('searches names ignoring case', () => {
		expect(filterDynasties([vasa, oldenburg], 'OLDEN').map((d) => d.name)).toEqual(['av Oldenburg']);
	});
});
