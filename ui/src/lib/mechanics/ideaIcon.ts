// Which frame of the idea-modifier icon atlas stands for an idea: a stable pick from its key, as ideas name no
// icon of their own.
import { fnv1a32 } from '$lib/kit/fnv1a';

/** The atlas kind of the idea icons. */
export const IDEA_ICON_ATLAS = 'idea_modifiers';

const IDEA_ICON_FRAMES = 18;

export function ideaIconFrame(key: string): number {
	return fnv1a32(key) % IDEA_ICON_FRAMES;
}
