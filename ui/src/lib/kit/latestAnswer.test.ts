// Tests of the latest-answer load: whatever order answers and failures come back in, only the latest request's
// is shown, and the two clearing choices decide what shows while a request runs and after it failed.
import { describe, expect, it } from 'vitest';
import { LatestLoad, type LatestLoadOptions } from './latestAnswer.svelte';

type Step =
	| { ask: string }
	| { answer: number; value: string }
	| { fail: number; error: string }
	| { show: string }
	| { supersede: true };

interface Shown {
	value: string;
	error: string | null;
	loading: boolean;
	answered: boolean;
}

const ask = (name: string): Step => ({ ask: name });
const answer = (request: number, value: string): Step => ({ answer: request, value });
const fail = (request: number, error: string): Step => ({ fail: request, error });
const supersede: Step = { supersede: true };

async function play(options: Omit<LatestLoadOptions<string>, 'initial'>, steps: Step[]): Promise<Shown> {
	const load = new LatestLoad<string>({ initial: 'none', ...options });
	const asked: { resolve: (value: string) => void; reject: (error: string) => void }[] = [];
	const running: Promise<void>[] = [];
	for (const step of steps) {
		if ('ask' in step) running.push(load.load(() => new Promise<string>((resolve, reject) => asked.push({ resolve, reject }))));
		else if ('answer' in step) asked[step.answer].resolve(step.value);
		else if ('fail' in step) asked[step.fail].reject(step.error);
		else if ('show' in step) load.show(step.show);
		else load.supersede();
		// Lets the settled request take its answer before the next step.
		await new Promise((resolve) => setTimeout(resolve, 0));
	}
	return { value: load.value, error: load.error, loading: load.loading, answered: load.answered };
}

describe('LatestLoad', () => {
	it.each([
		{
			name: 'an older answer arriving after a newer one is dropped',
			steps: [ask('a'), ask('b'), answer(1, 'B'), answer(0, 'A')],
			shown: { value: 'B', error: null, loading: false, answered: true }
		},
		{
			name: 'an older answer arriving before the newer one is dropped, and the newer one still loads',
			steps: [ask('a'), ask('b'), answer(0, 'A')],
			shown: { value: 'none', error: null, loading: true, answered: false }
		},
		{
			name: 'an older failure arriving after a newer answer is dropped',
			steps: [ask('a'), ask('b'), answer(1, 'B'), fail(0, 'gone')],
			shown: { value: 'B', error: null, loading: false, answered: true }
		},
		{
			name: 'an older answer arriving after a newer failure is dropped',
			steps: [ask('a'), ask('b'), fail(1, 'boom'), answer(0, 'A')],
			shown: { value: 'none', error: 'boom', loading: false, answered: true }
		},
		{
			name: 'a shown value supersedes the request under way',
			steps: [ask('a'), { show: 'S' }, answer(0, 'A')],
			shown: { value: 'S', error: null, loading: false, answered: true }
		},
		{
			name: 'superseding drops the answer under way and leaves what is shown',
			steps: [ask('a'), answer(0, 'A'), ask('b'), supersede, answer(1, 'B')],
			shown: { value: 'A', error: null, loading: true, answered: true }
		}
	])('$name', async ({ steps, shown }) => {
		expect(await play({}, steps)).toEqual(shown);
	});

	const answered = [ask('a'), answer(0, 'A')];
	const failed = [ask('a'), fail(0, 'boom')];
	it.each([
		{ name: 'the last answer stays up while a newer request runs', options: {}, steps: [...answered, ask('b')], shown: { value: 'A', error: null } },
		{ name: 'a clearing load puts the initial value back while a newer request runs', options: { clearWhileLoading: true }, steps: [...answered, ask('b')], shown: { value: 'none', error: null } },
		{ name: 'the last error stays up while a newer request runs', options: {}, steps: [...failed, ask('b')], shown: { value: 'none', error: 'boom' } },
		{ name: 'a clearing load forgets the error while a newer request runs', options: { clearWhileLoading: true }, steps: [...failed, ask('b')], shown: { value: 'none', error: null } },
		{ name: 'a failure keeps the last answer beside its error', options: {}, steps: [...answered, ask('b'), fail(1, 'boom')], shown: { value: 'A', error: 'boom' } },
		{ name: 'a clearing failure puts the initial value back', options: { clearOnError: true }, steps: [...answered, ask('b'), fail(1, 'boom')], shown: { value: 'none', error: 'boom' } },
		{ name: 'an answer after a failure clears the error', options: {}, steps: [...failed, ask('b'), answer(1, 'B')], shown: { value: 'B', error: null } }
	])('$name', async ({ options, steps, shown }) => {
		const { value, error } = await play(options, steps);
		expect({ value, error }).toEqual(shown);
	});
});
