import { mountPage } from "@/app/mountPage";
import { DashboardPage } from "@/novels/dashboard/DashboardPage";

mountPage(DashboardPage);
