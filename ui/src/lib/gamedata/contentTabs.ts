// A panel's content tabs and which one a view opens.

export interface ContentTab {
	id: string;
	label: string;
}

/** The tab a view asks for, or the first when it names none of them. */
export function tabOf(tabs: readonly ContentTab[], requested: string | undefined): string {
	return tabs.some((tab) => tab.id === requested) ? requested! : tabs[0].id;
}
