import { useState } from "react";
import Cropper, { type Area, type Point } from "react-easy-crop";
// The page's policy refuses <style> elements, so the cropper's styles come from its stylesheet file.
import "react-easy-crop/react-easy-crop.css";
import { DialogFooter, DialogShell } from "../dialogs/DialogShell";
import { SliderField } from "../forms/SliderField";
import { cropPicture, type CutPicture } from "./cropPicture";

export interface CropDialogProps {
  /** The picture to cut, as a data URL; the dialog is open while there is one. */
  picture: string | null;
  title: string;
  /** Width over height of the crop frame, e.g. 3 / 4. */
  aspect: number;
  confirmText: string;
  /** Shows the "Zoom" slider (1× to 3×) besides zooming by gesture. */
  zoomSlider?: boolean;
  onCancel: () => void;
  /** Gets the cut; failures to cut reach `onFailure`. The dialog closes either way. */
  onCropped: (cut: CutPicture) => void;
  onFailure: (error: unknown) => void;
}

/** A picture under a movable frame of a fixed aspect, zoom 1 to 3, centred at each opening. */
export function CropDialog({ picture, title, aspect, confirmText, zoomSlider = false, onCancel, onCropped, onFailure }: CropDialogProps) {
  return (
    <DialogShell open={picture !== null} onClose={onCancel} label={title} width="max-w-2xl">
      {picture !== null && (
        <CropBody key={picture} picture={picture} title={title} aspect={aspect} confirmText={confirmText} zoomSlider={zoomSlider} onCancel={onCancel} onCropped={onCropped} onFailure={onFailure} />
      )}
    </DialogShell>
  );
}

function CropBody({ picture, title, aspect, confirmText, zoomSlider, onCancel, onCropped, onFailure }: CropDialogProps & { picture: string }) {
  const [crop, setCrop] = useState<Point>({ x: 0, y: 0 });
  const [zoom, setZoom] = useState(1);
  const [area, setArea] = useState<Area | null>(null);

  const confirm = () => {
    if (area === null) return;
    cropPicture(picture, area).then(onCropped, onFailure);
  };

  return (
    <div>
      <h2 className="p-6 pb-4 text-xl font-bold text-white">{title}</h2>
      <div className="relative h-[420px] bg-black" data-testid="crop-area">
        <Cropper
          image={picture}
          crop={crop}
          zoom={zoom}
          minZoom={1}
          maxZoom={3}
          aspect={aspect}
          onCropChange={setCrop}
          onZoomChange={setZoom}
          onCropComplete={(_, pixels) => setArea(pixels)}
          disableAutomaticStylesInjection
        />
      </div>
      {zoomSlider && (
        <div className="px-6 pt-4">
          <SliderField label="Zoom" min={1} max={3} step={0.1} value={zoom} onChange={setZoom} />
        </div>
      )}
      <DialogFooter onCancel={onCancel} onConfirm={confirm} confirmText={confirmText} />
    </div>
  );
}
