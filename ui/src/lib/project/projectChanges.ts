// How the changes view presents the project's files against the installation: the records it is sent, its
// counts, groups by top folder, sizes and diff marks.

export interface ProjectChange {
	rel: string;
	class: 'added' | 'shadows';
	binary: boolean;
	size: number;
}

export interface ReplacedFolder {
	rel: string;
	baseFileCount: number;
}

export interface ProjectChanges {
	files: ProjectChange[];
	hidden: ReplacedFolder[];
}

export type DiffTag = 'same' | 'del' | 'add';

export interface DiffLine {
	tag: DiffTag;
	text: string;
}

export interface FileDiff {
	rel: string;
	added: boolean;
	binary: boolean;
	baseSize: number;
	modSize: number;
	lines: DiffLine[];
}

export function changeCounts(files: ProjectChange[]): { added: number; shadowed: number } {
	const added = files.filter((file) => file.class === 'added').length;
	return { added, shadowed: files.length - added };
}

export interface ChangeGroup {
	name: string;
	files: ProjectChange[];
}

const ROOT_GROUP = '(root)';

/** Files grouped by the first segment of their path, the groups in the interface's locale order. */
export function groupChanges(files: ProjectChange[]): ChangeGroup[] {
	const groups = new Map<string, ProjectChange[]>();
	for (const file of files) {
		const name = file.rel.split('/')[0] || ROOT_GROUP;
		const group = groups.get(name);
		if (group) group.push(file);
		else groups.set(name, [file]);
	}
	const order = new Intl.Collator();
	return [...groups].map(([name, members]) => ({ name, files: members })).sort((a, b) => order.compare(a.name, b.name));
}

/** The file's path inside its group; a file at the project's root, which names its own group, keeps its name. */
export function pathInGroup(rel: string, group: string): string {
	const prefix = `${group}/`;
	return rel.startsWith(prefix) ? rel.slice(prefix.length) : rel;
}

/** A folder's path with "/" after it; a replace_path written with its own trailing "/" gets no second one. */
export function folderPath(rel: string): string {
	return rel.endsWith('/') ? rel : `${rel}/`;
}

const KIB = 1024;
const MIB = 1024 * 1024;

export function formatSize(bytes: number): string {
	if (bytes < KIB) return `${bytes} B`;
	if (bytes < MIB) return `${(bytes / KIB).toFixed(1)} KB`;
	return `${(bytes / MIB).toFixed(1)} MB`;
}

export const DIFF_MARKS: Record<DiffTag, string> = { add: '+', del: '-', same: ' ' };
