// What the session host gives the editor: the current session's fields and the two ways to change it.
import type { ProjectSession } from './projectSession';

export interface EditorProps {
	installPath: string;
	modPath: string | null;
	projectName: string | null;
	/** The editor changed the session; `remount` says whether it must be rebuilt. */
	onsession: (session: ProjectSession, remount: boolean) => void;
	/** Back to the launch screen. */
	onhome: () => void;
}
