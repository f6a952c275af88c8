// One finding of the project's checks, as `validate_all` answers it and the panels that list findings show it.

/** Where a finding's jump leads: the kind of thing and its id. */
export interface IssueJump {
	kind: string;
	id: string | number;
}

export interface Issue {
	severity: 'error' | 'warning' | 'info';
	message: string;
	jump: IssueJump | null;
}
