// The launch screen tests' home folder: a copy of testdata's Steam folder with its library paths filled in,
// a copy of testdata's installation, and a generated Workshop item large enough that a fork shows progress.
import { cp, mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const testdata = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../testdata');

/** The generated item's id, and its size: enough files that a copy lasts while the test cancels it. */
export const BIG_ITEM = { id: '3001', name: 'Huge Atlas', folders: 60, filesPerFolder: 250, fileBytes: 1024 };

export function steamRoot(home) {
	return path.join(home, '.local/share/Steam');
}

export function workshopItem(home, id) {
	return path.join(steamRoot(home), 'steamapps/workshop/content/417093', id);
}

async function writeBigItem(folder) {
	await mkdir(folder, { recursive: true });
	await writeFile(path.join(folder, 'descriptor.mod'), `name="${BIG_ITEM.name}"\nversion="1.0"\n`);
	const content = Buffer.alloc(BIG_ITEM.fileBytes, 'x');
	for (let f = 0; f < BIG_ITEM.folders; f++) {
		const sub = path.join(folder, 'common', `part_${String(f).padStart(2, '0')}`);
		await mkdir(sub, { recursive: true });
		await Promise.all(
			Array.from({ length: BIG_ITEM.filesPerFolder }, (_, i) => writeFile(path.join(sub, `file_${i}.txt`), content))
		);
	}
}

/** Fills `home`: returns the copied installation's path. */
export async function prepareLaunchHome(home, { steam = true } = {}) {
	const install = path.join(home, 'games/Realmkeeper IV');
	await cp(path.join(testdata, 'install'), install, { recursive: true });
	await cp(path.join(testdata, 'mods'), path.join(home, 'mods'), { recursive: true });
	if (steam) {
		const root = steamRoot(home);
		await cp(path.join(testdata, 'steam'), root, { recursive: true, verbatimSymlinks: true });
		const vdf = path.join(root, 'steamapps/libraryfolders.vdf');
		await writeFile(vdf, (await readFile(vdf, 'utf8')).replaceAll('@STEAM_ROOT@', root));
		await writeBigItem(workshopItem(home, BIG_ITEM.id));
	}
	return install;
}
