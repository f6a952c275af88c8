// The geography the areas and regions modes show: the saved network and its issues while one of those modes is
// loaded, and the working network (with the pending edits) that their panels, brushes and colours read.
import type { EditQueue } from '$lib/edits/EditQueue';
import type { Invoke } from '$lib/host';
import { issueList, type Issue } from '$lib/kit/validationIssue';
import { geographyModel, geoMemberships, type GeoMemberships, type GeoNetwork } from './geographyModel';
import type { SideData } from '../modes/modeSideLoads';
import { modeRecord } from '../modes/modeTable';
import { PendingNetwork } from '../modes/pendingNetwork.svelte';

export class GeographyState extends PendingNetwork<GeoNetwork> {
	/** What the checks said of the saved files. */
	issues = $state.raw<Issue[]>([]);

	constructor(invoke: Invoke, queue: EditQueue) {
		super(invoke, queue, geographyModel);
	}

	readonly memberships: GeoMemberships | null = $derived(this.working && geoMemberships(this.working));

	/** A mode's data loaded: the network and issues of its side loads in the two modes, nothing in the others. */
	shown(mode: string, side: SideData): void {
		this.reads.supersede();
		const geo = modeRecord(mode).tools === 'geography' ? (side.geoNetwork as GeoNetwork | null | undefined) : null;
		this.base = geo ?? null;
		this.issues = geo ? issueList(side.issues) : [];
	}

	/**
	 * After a save while the network is held: the working network stands for the saved files until they are read
	 * again (the queue is emptied next); then the network and the issues are fetched. A failure keeps what is held.
	 * `onfresh` hears of the fresh network before its issues are asked for.
	 */
	async afterSave(installPath: string, folder: string, date: string | null, onfresh?: (network: GeoNetwork) => void): Promise<void> {
		const fresh = await this.reread(() => this.invoke<GeoNetwork>('get_geo_network', { installPath, modPath: folder }));
		if (fresh === null) return;
		onfresh?.(fresh.network);
		const issues = await this.invoke<unknown>('validate', { installPath, modPath: folder, date, domain: 'areas' }).catch(() => []);
		if (this.reads.isCurrent(fresh.request)) this.issues = issueList(issues);
	}
}
