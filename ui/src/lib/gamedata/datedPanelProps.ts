// What the country and province views take alike beside the session they read (the project, the queue and its
// saves, the date bar's date): the links to the views they open.

export interface DatedPanelProps {
	embedded?: boolean;
	contentTab?: string;
	onclose?: () => void;
	onopencountry?: (tag: string) => void;
	onopenculture?: (key: string) => void;
	/** Centres the map on a province, zoomed in; without it the panel offers no such button. */
	onzoomtoprovince?: (id: number) => void;
}
