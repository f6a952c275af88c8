// The launcher's entity searches: an entity kind's search field's placeholder and how the list of that kind's
// entities is loaded from the open project. Each entity kind's search is part of its catalogue entry, in its row.
import type { ViewRef } from './viewRef';

export interface EntityItem {
	id: string;
	label: string;
	/** Shown under the label; empty for none. */
	hint: string;
	view: ViewRef;
}

export type ProviderInvoke = <T>(command: string, args: Record<string, unknown>) => Promise<T>;

export interface ProjectPaths {
	installPath: string;
	modPath: string | null;
}

export interface EntitySearchProvider {
	placeholder: string;
	/** Rejects with the command's error text. */
	load: (call: ProviderInvoke, project: ProjectPaths) => Promise<EntityItem[]>;
}

/** A list command's arguments for the project. */
export const projectArgs = (project: ProjectPaths) => ({ installPath: project.installPath, modPath: project.modPath });
