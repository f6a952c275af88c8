// Tests of the flag image cache: one request per key until the tag's flag is forgotten, failures included, and the URL made from the bytes.
import { describe, expect, it } from 'vitest';
import { createImageCache } from './imageCache';

function makeCache(answer: (tag: string) => Promise<unknown>) {
	const calls: Record<string, unknown>[] = [];
	const blobs: Blob[] = [];
	const cache = createImageCache(
		(command, args) => {
			calls.push({ command, ...args });
			return answer(args.tag as string);
		},
		(png) => {
			blobs.push(png);
			return `blob:flag-${blobs.length}`;
		}
	);
	return { cache, calls, blobs };
}

const PNG = new Uint8Array([0x89, 0x50, 0x4e, 0x47]);

describe('imageCache.countryFlag', () => {
	it.each([
		{ name: 'an ArrayBuffer', bytes: PNG.slice().buffer },
		{ name: 'a Uint8Array', bytes: PNG.slice() }
	])('makes a PNG URL from $name', async ({ bytes }) => {
		const { cache, calls, blobs } = makeCache(async () => bytes);
		expect(await cache.countryFlag('/game', '/mods/m', 'SWE')).toBe('blob:flag-1');
		expect(calls).toEqual([{ command: 'get_country_flag', installPath: '/game', modPath: '/mods/m', tag: 'SWE' }]);
		expect(blobs[0].type).toBe('image/png');
		expect(new Uint8Array(await blobs[0].arrayBuffer())).toEqual(PNG);
	});

	it('shares one pending result per key and keeps failures', async () => {
		const { cache, calls } = makeCache(async (tag) => {
			if (tag === 'XXX') throw 'Invalid country tag: XXX';
			return PNG.slice();
		});
		const first = cache.countryFlag('/game', null, 'SWE');
		expect(cache.countryFlag('/game', null, 'SWE')).toBe(first);
		expect(await cache.countryFlag('/game', null, 'XXX')).toBeNull();
		expect(await cache.countryFlag('/game', null, 'XXX')).toBeNull();
		expect(calls.map((c) => c.tag)).toEqual(['SWE', 'XXX']);
	});

	type Key = [string, string | null, string];
	it.each<{ name: string; a: Key; b: Key }>([
		{ name: 'the mod', a: ['/game', '/mods/a', 'SWE'], b: ['/game', '/mods/b', 'SWE'] },
		{ name: 'the installation', a: ['/game', null, 'SWE'], b: ['/game2', null, 'SWE'] },
		{ name: 'the tag', a: ['/game', null, 'SWE'], b: ['/game', null, 'DAN'] }
	])('asks again for another $name', async ({ a, b }) => {
		const { cache, calls } = makeCache(async () => PNG.slice());
		await cache.countryFlag(...a);
		await cache.countryFlag(...b);
		expect(calls).toHaveLength(2);
	});

	it('no mod and an empty mod path are one key', async () => {
		const { cache, calls } = makeCache(async () => PNG.slice());
		await cache.countryFlag('/game', null, 'SWE');
		await cache.countryFlag('/game', '', 'SWE');
		expect(calls).toHaveLength(1);
	});

	it('an answer that is not bytes is no flag', async () => {
		const { cache } = makeCache(async () => ({ not: 'bytes' }));
		expect(await cache.countryFlag('/game', null, 'SWE')).toBeNull();
	});

	it('forgetting a tag asks again for it in every project, and only for it', async () => {
		const { cache, calls } = makeCache(async () => PNG.slice());
		const keys: Key[] = [
			['/game', null, 'SWE'],
			['/game', '/mods/m', 'SWE'],
			['/game', '/mods/m', 'DAN'],
			['/game', '/mods/m', 'XSWE']
		];
		for (const key of keys) await cache.countryFlag(...key);
		cache.forgetFlag('SWE');
		for (const key of keys) await cache.countryFlag(...key);
		expect(calls.slice(keys.length).map((c) => [c.modPath, c.tag])).toEqual([
			[null, 'SWE'],
			['/mods/m', 'SWE']
		]);
	});

	it('a failure is asked for again once forgotten', async () => {
		let fail = true;
		const { cache } = makeCache(async () => {
			if (fail) throw 'File not found: gfx/flags/SWE.tga';
			return PNG.slice();
		});
		expect(await cache.countryFlag('/game', null, 'SWE')).toBeNull();
		fail = false;
		cache.forgetFlag('SWE');
		expect(await cache.countryFlag('/game', null, 'SWE')).toBe('blob:flag-1');
	});
});

describe('imageCache.modifierIcon', () => {
	it('asks get_modifier_icon once for two widgets of one key and makes a PNG URL', async () => {
		const { cache, calls, blobs } = makeCache(async () => PNG.slice());
		const first = cache.modifierIcon('/game', '/mods/m', 'global_tax_modifier');
		const second = cache.modifierIcon('/game', '/mods/m', 'global_tax_modifier');
		expect(second).toBe(first);
		expect(await first).toBe('blob:flag-1');
		expect(calls).toEqual([{ command: 'get_modifier_icon', installPath: '/game', modPath: '/mods/m', key: 'global_tax_modifier' }]);
		expect(blobs[0].type).toBe('image/png');
	});

	it('keeps a missing icon as null and does not ask again', async () => {
		const { cache, calls } = makeCache(async () => {
			throw 'File not found: gfx/interface/ideas_RK4/no_such.dds';
		});
		expect(await cache.modifierIcon('/game', null, 'no_such')).toBeNull();
		expect(await cache.modifierIcon('/game', '', 'no_such')).toBeNull();
		expect(calls).toHaveLength(1);
	});

	type Key = [string, string | null, string];
	it.each<{ name: string; a: Key; b: Key }>([
		{ name: 'the installation', a: ['/game', null, 'land_morale'], b: ['/game2', null, 'land_morale'] },
		{ name: 'the mod', a: ['/game', '/mods/a', 'land_morale'], b: ['/game', '/mods/b', 'land_morale'] },
		{ name: 'the key', a: ['/game', null, 'land_morale'], b: ['/game', null, 'diplomats'] }
	])('asks again for another $name', async ({ a, b }) => {
		const { cache, calls } = makeCache(async () => PNG.slice());
		await cache.modifierIcon(...a);
		await cache.modifierIcon(...b);
		expect(calls).toHaveLength(2);
	});

	it('is apart from the flags: a flag of the same name neither answers nor forgets it', async () => {
		const { cache, calls } = makeCache(async () => PNG.slice());
		await cache.countryFlag('/game', null, 'SWE');
		await cache.modifierIcon('/game', null, 'SWE');
		cache.forgetFlag('SWE');
		await cache.modifierIcon('/game', null, 'SWE');
		expect(calls.map((c) => c.command)).toEqual(['get_country_flag', 'get_modifier_icon']);
	});
});

describe('imageCache.sprite', () => {
	it('asks once per sprite until the sprites are forgotten', async () => {
		const { cache, calls } = makeCache(async () => PNG.slice());
		const first = await cache.sprite('/game', '/mods/m', 'GFX_mission_a');
		expect(await cache.sprite('/game', '/mods/m', 'GFX_mission_a')).toBe(first);
		await cache.sprite('/game', '/mods/m', 'GFX_mission_b');
		expect(calls.map((call) => call.name)).toEqual(['GFX_mission_a', 'GFX_mission_b']);
		cache.forgetSprites();
		await cache.sprite('/game', '/mods/m', 'GFX_mission_a');
		expect(calls.map((call) => [call.command, call.name])).toEqual([
			['get_sprite', 'GFX_mission_a'],
			['get_sprite', 'GFX_mission_b'],
			['get_sprite', 'GFX_mission_a']
		]);
	});
});
