// The commits a field starts when it is left but finishes later (a check the core answers first): a save waits
// for them, so that it holds the text the field showed.
const running = new Set<Promise<unknown>>();

/** Runs the commit as one the next save waits for; answers it. */
export function trackCommit<T>(commit: Promise<T>): Promise<T> {
	running.add(commit);
	const done = () => running.delete(commit);
	commit.then(done, done);
	return commit;
}

/** Resolves once every commit started so far, and every one those started, has finished. */
export async function commitsSettled(): Promise<void> {
	while (running.size > 0) await Promise.allSettled([...running]);
}
