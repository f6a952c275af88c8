// Client error hook: unexpected errors go to the console, and nothing else happens.
import type { HandleClientError } from '@sveltejs/kit';

export const handleError: HandleClientError = ({ error }) => {
	console.error(error);
};
