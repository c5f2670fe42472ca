package pexal;

/** A bad option name or value. */
public class TOVRAApiOptionException extends TOVRAApiRecoverableException
{
  private static final long serialVersionUID = 1L;

  public TOVRAApiOptionException(String message)
  {
    super(message);
  }
}
