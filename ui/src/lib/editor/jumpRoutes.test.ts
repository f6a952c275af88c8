// Tests of the jump tables: issue jumps, Edits-view jumps, Find in Project routes and the catalogue's map switch.
import { describe, expect, it } from 'vitest';
import type { IssueJump } from '$lib/kit/validationIssue';
import type { FindRoute } from '$lib/project/hitRoute';
import type { ViewRef } from '$lib/workspace/viewRef';
import { editsJump, findRoute, issueJump, launcherModeSwitch, type FrameJump } from './jumpRoutes';

const opens = (view: ViewRef): FrameJump => ({ kind: 'open', view });

describe('issueJump', () => {
	it.each<[IssueJump, FrameJump | null]>([
		[{ kind: 'province', id: 151 }, opens({ kind: 'province', id: 151 })],
		[{ kind: 'province', id: '151' }, opens({ kind: 'province', id: 151 })],
		[{ kind: 'country', id: 'SWE' }, opens({ kind: 'country', tag: 'SWE' })],
		[{ kind: 'area', id: 'uppland_area' }, opens({ kind: 'area', key: 'uppland_area' })],
		[{ kind: 'node', id: 'baltic_sea' }, opens({ kind: 'trade-node', key: 'baltic_sea' })],
		[
			{ kind: 'colonial_region', id: 'colonial_alaska' },
			opens({ kind: 'colonial', colonialKind: 'colonial_regions', key: 'colonial_alaska' })
		],
		[{ kind: 'trade_company', id: 'trade_company_x' }, opens({ kind: 'colonial', colonialKind: 'trade_companies', key: 'trade_company_x' })],
		[{ kind: 'region', id: 'scandinavia_region' }, null],
		[{ kind: 'file', id: 'common/x.txt' }, null]
	])('%o jumps to %o', (target, jump) => {
		expect(issueJump(target)).toEqual(jump);
	});
});

describe('editsJump', () => {
	it.each([
		[{ kind: 'province', id: 1 } as const, opens({ kind: 'province', id: 1 })],
		[{ kind: 'country', tag: 'FRA' } as const, opens({ kind: 'country', tag: 'FRA' })],
		[{ kind: 'mode', mode: 'trade_nodes' } as const, { kind: 'mode', mode: 'trade_nodes' }]
	])('%o jumps to %o', (target, jump) => {
		expect(editsJump(target)).toEqual(jump);
	});
});

describe('findRoute', () => {
	it.each<[FindRoute, FrameJump | null]>([
		[{ kind: 'province', id: 7 }, opens({ kind: 'province', id: 7 })],
		[{ kind: 'country', tag: 'ENG' }, opens({ kind: 'country', tag: 'ENG' })],
		[{ kind: 'mode', mode: 'religion' }, { kind: 'mode', mode: 'religion' }],
		[{ kind: 'overlay', overlay: 'decisions' }, opens({ kind: 'decisions' })],
		[{ kind: 'overlay', overlay: 'events' }, opens({ kind: 'events' })],
		[{ kind: 'overlay', overlay: 'missions' }, opens({ kind: 'missions' })],
		[{ kind: 'overlay', overlay: 'govnames' }, opens({ kind: 'government-names' })],
		[{ kind: 'overlay', overlay: 'estates' }, opens({ kind: 'estates' })],
		[{ kind: 'overlay', overlay: 'rebels' }, opens({ kind: 'rebels' })],
		[{ kind: 'overlay', overlay: 'technology' }, opens({ kind: 'technology' })],
		[{ kind: 'overlay', overlay: 'mechanics', family: 'policies' }, opens({ kind: 'mechanics', family: 'policies' })],
		[{ kind: 'overlay', overlay: 'mechanics' }, opens({ kind: 'mechanics' })],
		[{ kind: 'overlay', overlay: 'empires' }, opens({ kind: 'empires' })],
		[{ kind: 'overlay', overlay: 'scripted' }, opens({ kind: 'scripted' })],
		[{ kind: 'overlay', overlay: 'onactions' }, opens({ kind: 'on-actions' })],
		[{ kind: 'overlay', overlay: 'localisation' }, opens({ kind: 'localisation' })],
		[{ kind: 'overlay', overlay: 'defines' }, opens({ kind: 'defines' })],
		[{ kind: 'overlay', overlay: 'toString' }, null],
		[{ kind: 'overlay', overlay: 'unknown' }, null]
	])('%o routes to %o', (route, jump) => {
		expect(findRoute(route)).toEqual(jump);
	});
});

describe('launcherModeSwitch', () => {
	it.each<[ViewRef, string, { mode: string; select?: string } | null]>([
		[{ kind: 'trade-node', key: 'baltic_sea' }, 'provinces', { mode: 'trade_nodes', select: 'baltic_sea' }],
		[{ kind: 'area', key: 'uppland_area' }, 'political', { mode: 'areas', select: 'uppland_area' }],
		[{ kind: 'region', key: 'scandinavia_region' }, 'provinces', { mode: 'regions' }],
		[
			{ kind: 'colonial', colonialKind: 'trade_companies', key: 'tc_x' },
			'provinces',
			{ mode: 'trade_companies', select: 'tc_x' }
		],
		[{ kind: 'adjacency', index: 3 }, 'political', { mode: 'provinces' }],
		[{ kind: 'climate', key: 'winter' }, 'provinces', { mode: 'winter' }],
		[{ kind: 'climate', key: 'climate' }, 'provinces', { mode: 'climate' }],
		[{ kind: 'trade-node', key: 'baltic_sea' }, 'trade_nodes', null],
		[{ kind: 'country', tag: 'SWE' }, 'provinces', null]
	])('%o from %s switches %o', (view, current, expected) => {
		expect(launcherModeSwitch(view, current)).toEqual(expected);
	});
});
