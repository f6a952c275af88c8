// Where the Edits panel's "Jump" goes for an undo step: the province or country whose history it edits, or
// the map mode that shows the map file it edits.
import type { EditComposite } from './EditQueue';
import { editFiles } from './editFiles';
import { fileName } from '$lib/kit/fileName';

export type JumpTarget =
	| { kind: 'province'; id: number }
	| { kind: 'country'; tag: string }
	| { kind: 'mode'; mode: string };

const MODE_OF_FILE = new Map([
	['map/area.txt', 'areas'],
	['map/region.txt', 'regions'],
	['map/superregion.txt', 'regions'],
	['map/climate.txt', 'climate'],
	['map/terrain.txt', 'simple_terrain'],
	['map/adjacencies.csv', 'provinces']
]);

const MODE_OF_FOLDER: [string, string][] = [
	['common/tradenodes/', 'trade_nodes'],
	['common/colonial_regions/', 'colonial_regions'],
	['common/trade_companies/', 'trade_companies']
];

function fileTarget(file: string): JumpTarget | null {
	const path = file.replaceAll('\\', '/');
	const name = fileName(path);
	// The history folders are matched as written, case included, like the game's own file names.
	if (path.startsWith('history/provinces/')) {
		const digits = /^\d+/.exec(name);
		if (digits) return { kind: 'province', id: Number(digits[0]) };
	}
	if (path.startsWith('history/countries/')) {
		const tag = /^([A-Za-z0-9]{2,3})[ \t]*-/.exec(name);
		if (tag) return { kind: 'country', tag: tag[1].toUpperCase() };
	}
	const lower = path.toLowerCase();
	const mode = MODE_OF_FILE.get(lower) ?? MODE_OF_FOLDER.find(([folder]) => lower.startsWith(folder))?.[1];
	return mode ? { kind: 'mode', mode } : null;
}

/** The first target found over the edits in order, or null. */
export function compositeJumpTarget(composite: EditComposite): JumpTarget | null {
	for (const edit of composite.edits) {
		if (edit.kind === 'renameRuler') return { kind: 'country', tag: edit.tag };
		for (const file of editFiles(edit)) {
			const target = fileTarget(file);
			if (target) return target;
		}
	}
	return null;
}

/** The Jump button's tooltip. */
export function jumpTitle(target: JumpTarget | null): string {
	if (!target) return 'No jump target for this edit';
	if (target.kind === 'province') return `Jump to province ${target.id}`;
	if (target.kind === 'country') return `Open country ${target.tag}`;
	return `Switch to ${target.mode} mode`;
}
