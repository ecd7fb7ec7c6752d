import { mountPage } from "@/app/mountPage";
import { NovelOverviewPage } from "@/novels/overview/NovelOverviewPage";

mountPage(NovelOverviewPage);
