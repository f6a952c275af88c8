// The page's climate tool while the climate or winter mode shows, so a workspace tab's climate panel can reach it.
import type { ClimateBrush } from './climateBrush';

export const climatePage = $state<{ brush: ClimateBrush | null }>({ brush: null });
