// The page-wide table of shown bottom tool bars and their heights. The tallest one sets the document root's
// "--bottom-toolbar-h", so docked windows and new window placement keep clear of whichever bar is showing.

export interface RootStyle {
	setProperty(name: string, value: string): void;
	removeProperty(name: string): string;
}

export interface ToolbarHeightRegistry {
	set(toolbar: object, height: number): void;
	remove(toolbar: object): void;
}

export const BOTTOM_TOOLBAR_HEIGHT_VAR = '--bottom-toolbar-h';

export function createToolbarHeightRegistry(root: RootStyle): ToolbarHeightRegistry {
	const heights = new Map<object, number>();
	const apply = () => {
		if (heights.size === 0) root.removeProperty(BOTTOM_TOOLBAR_HEIGHT_VAR);
		else root.setProperty(BOTTOM_TOOLBAR_HEIGHT_VAR, `${Math.max(...heights.values())}px`);
	};
	return {
		set(toolbar, height) {
			heights.set(toolbar, height);
			apply();
		},
		remove(toolbar) {
			heights.delete(toolbar);
			apply();
		}
	};
}

let pageRegistry: ToolbarHeightRegistry | undefined;

/** The one registry of the page, on document.documentElement. */
export function pageToolbarHeights(): ToolbarHeightRegistry {
	pageRegistry ??= createToolbarHeightRegistry(document.documentElement.style);
	return pageRegistry;
}
