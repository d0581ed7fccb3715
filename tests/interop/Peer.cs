// The .NET side of the save-file interop tests: the save records declared as the game's files
// hold them, read and written by the framework's own binary serializer.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Orvane
{
    public enum Currency { None = -1, Coins = 0, Emeralds = 1, Core = 2, Stone = 3 }

    [Serializable] public struct Vector2IntSrl { public int X; public int Y; }
    [Serializable] public struct Vector3Srl { public float X; public float Y; public float Z; }

    [Serializable] public class ExchangeData
    {
        public int DealStep = 0;
        public int[] CurrentValue = new int[0];
        public float ConvertionTime = 0f;
        public int Store = 0;
    }

    [Serializable] public class BlockData
    {
        public string ID = "000000";
        public bool Enabled = true;
        public bool Dead = false;
        public float RecoverTime = 0f;
        public float HP = 1f;
        public ExchangeData ExchangeData = new ExchangeData();
    }

    [Serializable] public class PlayerData
    {
        public int[] Inventory = new int[4];
        public int[] Bag = new int[0];
        public int PickaxeLevel = 1;
        public int BagLevel = 1;
        public int BlocksDestroyed = 0;
        public int SelectedSkin = 0;
        public bool[] BoughtSkins = new bool[] { true, false, false, false, false, false, false, false };
    }

    [Serializable] public class GunSaveData
    {
        public bool[] BoughtGuns = new bool[6];
        public int UpgradeLevel = 0;
        public int SelectedGun = 0;
        public bool EnhancementBought = false;
    }

    [Serializable] public class CurrencyData
    {
        public Vector3Srl[] Poses = new Vector3Srl[0];
        public Currency[] Currencies = new Currency[0];
    }

    [Serializable] public class ProgressFile
    {
        public int Version = 5;
        public int MapName = 1;
        public bool IsPortalActive = false;
        public int TutorialStep = 0;
        public PlayerData PlayerData = new PlayerData();
        public GunSaveData GunData = new GunSaveData();
        public BlockData[] LevelBlocks = new BlockData[0];
        public CurrencyData CurrencyData = new CurrencyData();
        public Vector2IntSrl[] FreeCells = new Vector2IntSrl[0];
    }

    [Serializable] public class SettingsFile
    {
        public int Version = 1;
        public bool Sounds = true;
        public bool Vibration = true;
        public string LangCode = "en";
    }

    // Files of the game name another library: types are matched by their full name alone.
    sealed class AnyLibrary : SerializationBinder
    {
        public override Type BindToType(string assemblyName, string typeName)
        {
            Type t = Assembly.GetExecutingAssembly().GetType(typeName);
            if (t == null) throw new SerializationException("unknown type " + typeName);
            return t;
        }
    }

    static class Peer
    {
        static object Read(string path)
        {
            var f = new BinaryFormatter { Binder = new AnyLibrary() };
            using (var s = File.OpenRead(path)) return f.Deserialize(s);
        }

        static void Write(string path, object graph)
        {
            using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, graph);
        }

        static string F(float v) { return v.ToString("R", CultureInfo.InvariantCulture); }
        static string Ints(int[] a) { return a == null ? "null" : "[" + string.Join(",", a) + "]"; }
        static string Bools(bool[] a)
        {
            if (a == null) return "null";
            var parts = new List<string>();
            foreach (bool b in a) parts.Add(b ? "1" : "0");
            return "[" + string.Join(",", parts) + "]";
        }

        // The same text the C++ tests print for a record, line by line.
        static string Dump(object root)
        {
            var o = new StringBuilder();
            var p = root as ProgressFile;
            if (p != null)
            {
                o.AppendFormat("ProgressFile Version={0} MapName={1} IsPortalActive={2} TutorialStep={3}\n", p.Version,
                               p.MapName, p.IsPortalActive ? 1 : 0, p.TutorialStep);
                var pd = p.PlayerData;
                o.AppendFormat("PlayerData Inventory={0} Bag={1} PickaxeLevel={2} BagLevel={3} BlocksDestroyed={4} " +
                               "SelectedSkin={5} BoughtSkins={6}\n", Ints(pd.Inventory), Ints(pd.Bag), pd.PickaxeLevel,
                               pd.BagLevel, pd.BlocksDestroyed, pd.SelectedSkin, Bools(pd.BoughtSkins));
                var g = p.GunData;
                o.AppendFormat("GunSaveData BoughtGuns={0} UpgradeLevel={1} SelectedGun={2} EnhancementBought={3}\n",
                               Bools(g.BoughtGuns), g.UpgradeLevel, g.SelectedGun, g.EnhancementBought ? 1 : 0);
                foreach (var b in p.LevelBlocks)
                {
                    var e = b.ExchangeData;
                    o.AppendFormat("BlockData ID={0} Enabled={1} Dead={2} RecoverTime={3} HP={4} " +
                                   "ExchangeData DealStep={5} CurrentValue={6} ConvertionTime={7} Store={8}\n",
                                   b.ID, b.Enabled ? 1 : 0, b.Dead ? 1 : 0, F(b.RecoverTime), F(b.HP), e.DealStep,
                                   Ints(e.CurrentValue), F(e.ConvertionTime), e.Store);
                }
                var c = p.CurrencyData;
                for (int i = 0; i < c.Poses.Length; i++)
                    o.AppendFormat("Pickup {0} {1} {2} {3}\n", F(c.Poses[i].X), F(c.Poses[i].Y), F(c.Poses[i].Z),
                                   (int)c.Currencies[i]);
                foreach (var cell in p.FreeCells) o.AppendFormat("FreeCell {0} {1}\n", cell.X, cell.Y);
                return o.ToString();
            }
            var st = root as SettingsFile;
            if (st != null)
                return string.Format("SettingsFile Version={0} Sounds={1} Vibration={2} LangCode={3}\n", st.Version,
                                     st.Sounds ? 1 : 0, st.Vibration ? 1 : 0, st.LangCode);
            throw new InvalidDataException("unexpected root " + root.GetType());
        }

        // Non-default values in every field, with empty and non-empty arrays side by side.
        static ProgressFile Full()
        {
            var p = new ProgressFile { Version = 5, MapName = 3, IsPortalActive = true, TutorialStep = 7 };
            p.PlayerData = new PlayerData {
                Inventory = new[] { 123, 4, 0, 7 }, Bag = new[] { 3, 3, 0, 1 }, PickaxeLevel = 2, BagLevel = 3,
                BlocksDestroyed = 41, SelectedSkin = 2,
                BoughtSkins = new[] { true, false, true, false, false, false, false, true } };
            p.GunData = new GunSaveData { BoughtGuns = new[] { true, true, false, false, false, true },
                                          UpgradeLevel = 4, SelectedGun = 1, EnhancementBought = true };
            p.LevelBlocks = new[] {
                new BlockData { ID = "3:4", Enabled = false, Dead = true, RecoverTime = 2.5f, HP = 0f },
                new BlockData { ID = "7:-2:5", HP = 12.75f, ExchangeData = new ExchangeData {
                    DealStep = 2, CurrentValue = new[] { 5, 0, 9 }, ConvertionTime = 1.25f, Store = 6 } },
                new BlockData { ID = "Ünïcode✓", RecoverTime = -0.5f } };
            p.CurrencyData = new CurrencyData {
                Poses = new[] { new Vector3Srl { X = 1.5f, Y = 0f, Z = -2.25f }, new Vector3Srl { X = 8f, Y = 0f, Z = 0.125f } },
                Currencies = new[] { Currency.Emeralds, Currency.Stone } };
            p.FreeCells = new[] { new Vector2IntSrl { X = 0, Y = 0 }, new Vector2IntSrl { X = -3, Y = 12 },
                                  new Vector2IntSrl { X = 5, Y = 6 } };
            return p;
        }

        static ProgressFile Large(int blocks, int pickups, int cells)
        {
            var p = new ProgressFile();
            p.LevelBlocks = new BlockData[blocks];
            for (int i = 0; i < blocks; i++)
                p.LevelBlocks[i] = new BlockData { ID = i + ":" + (i * 7 % 13), HP = i * 0.5f };
            p.CurrencyData = new CurrencyData { Poses = new Vector3Srl[pickups], Currencies = new Currency[pickups] };
            for (int i = 0; i < pickups; i++)
            {
                p.CurrencyData.Poses[i] = new Vector3Srl { X = i * 0.25f, Y = 0f, Z = -i * 0.5f };
                p.CurrencyData.Currencies[i] = (Currency)(i % 4);
            }
            p.FreeCells = new Vector2IntSrl[cells];
            for (int i = 0; i < cells; i++) p.FreeCells[i] = new Vector2IntSrl { X = i % 50, Y = i / 50 };
            return p;
        }

        static object Make(string kind)
        {
            switch (kind)
            {
            case "progress-default": return new ProgressFile();
            case "progress-full": return Full();
            case "progress-v4": { var p = Full(); p.Version = 4; return p; }
            case "progress-level1": { var p = Full(); p.MapName = 1; return p; }
            case "settings-default": return new SettingsFile();
            case "settings-full": return new SettingsFile { Sounds = false, Vibration = false, LangCode = "pt-BR" };
            case "settings-v0": return new SettingsFile { Version = 0, Sounds = false, Vibration = true, LangCode = "de" };
            case "settings-null-lang": return new SettingsFile { LangCode = null };
            default: throw new ArgumentException("unknown kind " + kind);
            }
        }

        // The save benchmark's .NET side, timed as the C++ side times ours: the record is the one
        // in FILE (written by our codec), read once to have it in memory; then WARMUP writes and
        // reads untimed, and ROUNDS of each timed one by one, each write into a fresh stream and
        // each read from the same bytes. Prints the size written and the median microseconds of
        // a write and of a read.
        static void Bench(string[] a)
        {
            var source = File.ReadAllBytes(a[1]);
            int rounds = int.Parse(a[2]), warmup = int.Parse(a[3]);
            var f = new BinaryFormatter { Binder = new AnyLibrary() };
            object p = f.Deserialize(new MemoryStream(source));
            byte[] bytes = null;
            for (int i = 0; i < warmup; i++)
            {
                var s = new MemoryStream();
                f.Serialize(s, p);
                bytes = s.ToArray();
                f.Deserialize(new MemoryStream(bytes));
            }
            if (bytes == null)
            {
                var s = new MemoryStream();
                f.Serialize(s, p);
                bytes = s.ToArray();
            }
            var writes = new double[rounds];
            var reads = new double[rounds];
            for (int i = 0; i < rounds; i++)
            {
                long t0 = Stopwatch.GetTimestamp();
                f.Serialize(new MemoryStream(), p);
                writes[i] = (Stopwatch.GetTimestamp() - t0) * 1e6 / Stopwatch.Frequency;
            }
            for (int i = 0; i < rounds; i++)
            {
                long t0 = Stopwatch.GetTimestamp();
                f.Deserialize(new MemoryStream(bytes));
                reads[i] = (Stopwatch.GetTimestamp() - t0) * 1e6 / Stopwatch.Frequency;
            }
            Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "{0} {1:F1} {2:F1}", bytes.Length,
                                            Median(writes), Median(reads)));
        }

        static double Median(double[] v)
        {
            Array.Sort(v);
            return v.Length % 2 == 1 ? v[v.Length / 2] : (v[v.Length / 2 - 1] + v[v.Length / 2]) / 2;
        }

        static int Main(string[] a)
        {
            try
            {
                switch (a.Length > 0 ? a[0] : "")
                {
                case "dump": Console.Write(Dump(Read(a[1]))); return 0;
                case "write": Write(a[2], Make(a[1])); return 0;
                case "large": Write(a[1], Large(int.Parse(a[2]), int.Parse(a[3]), int.Parse(a[4]))); return 0;
                case "bench": Bench(a); return 0;
                default: Console.Error.WriteLine("usage: peer dump FILE | write KIND FILE | large FILE B P C | bench FILE ROUNDS WARMUP"); return 2;
                }
            }
            catch (Exception e)
            {
                Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
                return 1;
            }
        }
    }
}
