import type { Profile } from "../frameServices";
import { profileAlias, profileInitials, profileName } from "./layoutRules";
import { LocalImage } from "@/data/pictures/LocalImage";

export function ProfileCard({ profile }: { profile: Profile }) {
  return (
    <div className="glass-panel flex items-center gap-3 rounded-2xl p-3">
      <div className="flex h-10 w-10 shrink-0 items-center justify-center overflow-hidden rounded-xl bg-brand/20 text-sm font-bold text-brand">
        {profile.avatar ? (
          <LocalImage src={profile.avatar} alt={profileName(profile.name)} className="h-full w-full object-cover" />
        ) : (
          profileInitials(profile.name)
        )}
      </div>
      <div className="min-w-0">
        <p className="truncate text-sm font-semibold text-white">{profileName(profile.name)}</p>
        <p className="truncate text-xs text-white/40">{profileAlias(profile.alias)}</p>
      </div>
    </div>
  );
}
