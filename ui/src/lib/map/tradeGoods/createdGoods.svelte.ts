// The trade goods the user created in this session, kept across mode switches; each shows while its step is pending.
import type { PendingGood } from './tradeGoods';

export class CreatedGoods {
	list = $state.raw<PendingGood[]>([]);

	add(entry: PendingGood): void {
		this.list = [...this.list, entry];
	}
}
