// Tests of the calendar editor's undo steps: what a changed entry pushes, and that an unchanged one pushes nothing.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import { monthRenameComposite, rangeBoundComposite, yearLabelComposite } from './calendarEdits';

describe('calendar editor steps', () => {
	it.each([
		{
			name: 'a renamed month, trimmed',
			step: monthRenameComposite('March', 'Mar', ' Martius '),
			expected: {
				label: 'Rename month "March"',
				edits: [{ kind: 'locOverride', key: 'March', value: 'Martius' }],
				coalesceKey: 'month:March'
			}
		},
		{
			name: 'an emptied month',
			step: monthRenameComposite('May', 'May', '  '),
			expected: {
				label: 'Rename month "May"',
				edits: [{ kind: 'locOverride', key: 'May', value: '' }],
				coalesceKey: 'month:May'
			}
		},
		{ name: 'a month as shown', step: monthRenameComposite('March', 'Mar', 'Mar '), expected: null },
		{
			name: 'a new year label',
			step: yearLabelComposite(null, '$YEAR$ AUC'),
			expected: {
				label: 'Edit year label (WORLD_YEAR)',
				edits: [{ kind: 'locOverride', key: 'WORLD_YEAR', value: '$YEAR$ AUC' }],
				coalesceKey: 'loc:WORLD_YEAR'
			}
		},
		{ name: 'an empty year label where there is none', step: yearLabelComposite(null, ' '), expected: null },
		{
			name: 'a moved start',
			step: rangeBoundComposite('START_DATE', '1444.11.11', '1400.1.1'),
			expected: {
				label: 'Set start of playable range',
				edits: [{ kind: 'setDefine', key: 'START_DATE', value: '1400.1.1' }],
				coalesceKey: 'define:START_DATE'
			}
		},
		{
			name: 'a moved end',
			step: rangeBoundComposite('END_DATE', '1821.1.2', '1900.1.1'),
			expected: {
				label: 'Set end of playable range',
				edits: [{ kind: 'setDefine', key: 'END_DATE', value: '1900.1.1' }],
				coalesceKey: 'define:END_DATE'
			}
		},
		{ name: 'a bound as shown', step: rangeBoundComposite('END_DATE', '1821.1.2', '1821.1.2'), expected: null }
	])('$name', ({ step, expected }) => {
		expect(step).toEqual(expected);
	});

	it('renaming one month twice is one undo step', () => {
		const queue = new EditQueue();
		queue.push(monthRenameComposite('March', 'Mar', 'Martius')!);
		queue.push(monthRenameComposite('March', 'Martius', 'Mars')!);
		expect(queue.composites).toHaveLength(1);
		expect(queue.pendingLocOverride('March')).toBe('Mars');
	});
});
