// What the country and province views take alike: the project, the queue and its saves, the date bar's date
// and the links to the views they open.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { GameCalendar } from '$lib/kit/gameDate';

export interface DatedPanelProps {
	embedded?: boolean;
	installPath: string;
	modPath: string | null;
	queue: EditQueue;
	/** The steps saved this session, oldest first; a longer list means a save finished. */
	saved?: EditComposite[];
	calendar?: GameCalendar | null;
	/** The selected date; null until the date bar has one. */
	date: string | null;
	startDate: string;
	contentTab?: string;
	onclose?: () => void;
	onopencountry?: (tag: string) => void;
	onopenculture?: (key: string) => void;
	/** Centres the map on a province, zoomed in; without it the panel offers no such button. */
	onzoomtoprovince?: (id: number) => void;
}
