// Tests of a findings list's head and order: the chevron and its tooltip by fold, the pills in severity order with
// their counts, "clean" for an empty list, and the stable rank sort the rows are drawn in.
import { describe, expect, it } from 'vitest';
import { byRank, severityCounts, type Issue } from './validationIssue';
import { stripHead } from './validationStrip';

const issue = (severity: Issue['severity'], message: string = severity): Issue => ({ severity, message, jump: null });

describe('stripHead', () => {
	it.each<[string, Issue[], boolean, ReturnType<typeof stripHead>]>([
		['an empty list, collapsed', [], true, { chevron: '▸', title: 'Expand', pills: [], clean: true }],
		['an empty list, expanded', [], false, { chevron: '▾', title: 'Collapse', pills: [], clean: true }],
		[
			'warnings and an error, pills error first',
			[issue('warning'), issue('warning'), issue('error'), issue('warning')],
			false,
			{
				chevron: '▾',
				title: 'Collapse',
				pills: [
					{ severity: 'error', text: '✕ 1', title: '1 error' },
					{ severity: 'warning', text: '! 3', title: '3 warning' }
				],
				clean: false
			}
		],
		['infos only', [issue('info'), issue('info')], true, { chevron: '▸', title: 'Expand', pills: [{ severity: 'info', text: 'i 2', title: '2 info' }], clean: false }]
	])('%s', (_name, issues, collapsed, head) => {
		expect(stripHead(issues, collapsed)).toEqual(head);
	});
});

describe('byRank', () => {
	it('puts errors before warnings before infos, keeping the order within each', () => {
		const issues = [issue('info', 'i1'), issue('warning', 'w1'), issue('error', 'e1'), issue('info', 'i2'), issue('error', 'e2'), issue('warning', 'w2')];
		expect(byRank(issues).map((sorted) => sorted.message)).toEqual(['e1', 'e2', 'w1', 'w2', 'i1', 'i2']);
		expect(issues[0].message).toBe('i1');
	});
});

describe('severityCounts', () => {
	it('counts over several lists and ignores a severity it does not know', () => {
		const odd = { severity: 'fatal', message: 'x', jump: null } as unknown as Issue;
		expect(severityCounts([issue('error'), odd], [issue('info'), issue('error')])).toEqual({ error: 2, warning: 0, info: 1 });
	});
});
