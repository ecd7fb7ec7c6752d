import { mountPage } from "@/app/mountPage";
import { WorkspacePage } from "@/novels/workspace/WorkspacePage";

mountPage(WorkspacePage);
