// What the session host gives the editor: the current session's fields and the two ways to change it.
import type { ProjectOpening } from './projectOpening';
import type { ProjectSession } from './projectSession';

export interface EditorProps {
	installPath: string;
	modPath: string | null;
	projectName: string | null;
	/** The opening of the project, begun for this editor; it takes it over. */
	opening: ProjectOpening;
	/** The editor changed the session; `remount` says whether it must be rebuilt. */
	onsession: (session: ProjectSession, remount: boolean) => void;
	/** Back to the launch screen. */
	onhome: () => void;
}
